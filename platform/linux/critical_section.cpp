#include <qopelmgr/platform.h>

#include "platform/linux/futex.h"

using qo::platform::FutexWord;

namespace {

constexpr std::uint32_t kFree = 0;
constexpr std::uint32_t kHeld = 1;
constexpr std::uint32_t kHeldWithSleepers = 2;

// Its address tells the living threads apart.
thread_local char threadMark;

bool TryAcquire(FutexWord& state) {
  std::uint32_t expected = kFree;
  return state.compare_exchange_strong(expected, kHeld, std::memory_order_acquire);
}

void Acquire(FutexWord& state) {
  if (TryAcquire(state) || (qo::platform::SpinWhileEqual(state, kHeld) && TryAcquire(state))) {
    return;
  }
  // We cannot know whether others sleep too, so we take the lock as if they did.
  while (state.exchange(kHeldWithSleepers, std::memory_order_acquire) != kFree) {
    qo::platform::SleepWhileEqual(state, kHeldWithSleepers);
  }
}

}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section) {
  section->state.store(kFree, std::memory_order_relaxed);
  section->entries = 0;
  section->owner.store(nullptr, std::memory_order_relaxed);
}

// A section holds nothing beyond its own bytes.
void DeleteCriticalSection(CRITICAL_SECTION*) {}

void EnterCriticalSection(CRITICAL_SECTION* section) {
  // Only this thread ever stores its own mark, so a stale read cannot match by mistake.
  if (section->owner.load(std::memory_order_relaxed) != &threadMark) {
    Acquire(section->state);
    section->owner.store(&threadMark, std::memory_order_relaxed);
  }
  ++section->entries;
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
  if (--section->entries != 0) {
    return;
  }
  section->owner.store(nullptr, std::memory_order_relaxed);
  FutexWord* const state = &section->state;
  if (state->exchange(kFree, std::memory_order_release) == kHeldWithSleepers) {
    qo::platform::WakeOne(state);
  }
}

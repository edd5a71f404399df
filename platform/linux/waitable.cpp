#include "platform/linux/waitable.h"

#include <array>

#include "platform/linux/futex.h"

namespace qo::platform {
namespace {

constexpr std::uint32_t kUndecided = 0xFFFFFFFF;

// A wait has one outcome. The first of its objects and its time limit to write one decides it.
bool Decide(FutexWord& outcome, DWORD answer) {
  std::uint32_t expected = kUndecided;
  return outcome.compare_exchange_strong(expected, answer);
}

}  // namespace

/// One wait's place in one object's queue. It lives on the waiting thread's stack.
struct Waitable::Waiter {
  FutexWord* outcome;
  DWORD index;
  Waiter* next;
};

void Waitable::Signal() {
  const std::lock_guard lock(mutex);
  signalled = true;
  for (Waiter* waiter = oldestWaiter; waiter != nullptr && signalled; waiter = waiter->next) {
    if (Release(*waiter)) {
      WakeOne(waiter->outcome);
    }
  }
}

bool Waitable::IsSignalled() {
  const std::lock_guard lock(mutex);
  return signalled;
}

DWORD Waitable::WaitForAny(std::span<Waitable* const> objects, DWORD milliseconds) {
  FutexWord outcome{kUndecided};
  std::array<Waiter, MAXIMUM_WAIT_OBJECTS> waiters;

  // Queue even for a mere look. An object that is signalled just after we passed it then still
  // wins over a later one, as the lower index must.
  DWORD queued = 0;
  for (; queued < objects.size() && outcome == kUndecided; ++queued) {
    waiters[queued] = {.outcome = &outcome, .index = queued, .next = nullptr};
    objects[queued]->Enqueue(waiters[queued]);
  }

  if (milliseconds != 0 && !SpinWhileEqual(outcome, kUndecided)) {
    SleepWhileEqual(outcome, kUndecided, milliseconds);
  }
  Decide(outcome, WAIT_TIMEOUT);

  for (DWORD index = 0; index < queued; ++index) {
    objects[index]->Dequeue(waiters[index]);
  }
  return outcome;
}

void Waitable::Enqueue(Waiter& waiter) {
  const std::lock_guard lock(mutex);
  Waiter** link = &oldestWaiter;
  while (*link != nullptr) {
    link = &(*link)->next;
  }
  *link = &waiter;
  if (signalled) {
    Release(waiter);
  }
}

void Waitable::Dequeue(Waiter& waiter) {
  const std::lock_guard lock(mutex);
  Waiter** link = &oldestWaiter;
  while (*link != &waiter) {
    link = &(*link)->next;
  }
  *link = waiter.next;
}

// A waiter whose wait is decided already must not use up an auto-reset signal.
bool Waitable::Release(Waiter& waiter) {
  if (!Decide(*waiter.outcome, waiter.index)) {
    return false;
  }
  signalled = manualReset;
  return true;
}

}  // namespace qo::platform

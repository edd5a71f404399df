#include "platform/linux/handle_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>

#include "platform/linux/failure.h"

namespace qo::platform {

// A handle is a slot's generation above the slot's index. A slot's state is the same generation
// above an open flag and the number of uses, so one compare-and-swap checks a handle and counts a
// use. The generation changes with each object, so a stale handle never reaches a newer one.
struct HandleSlot {
  std::atomic<std::uint64_t> state = 0;
  Waitable* object = nullptr;
  HandleSlot* nextFree = nullptr;
  std::uint32_t index = 0;
};

namespace {

constexpr std::uint64_t kOneGeneration = std::uint64_t{1} << 32;
constexpr std::uint64_t kLowHalf = kOneGeneration - 1;
constexpr std::uint64_t kOpen = std::uint64_t{1} << 31;
constexpr std::uint64_t kUses = kOpen - 1;

constexpr std::uint32_t kSlotsPerChunk = 256;
constexpr std::uint32_t kMaxChunks = 4096;

/// Grows by chunks that never move or go, so a slot can be looked at without a lock.
class SlotPool {
 public:
  HandleSlot* Find(std::uint64_t index) const {
    if (index >= size.load(std::memory_order_acquire)) {
      return nullptr;
    }
    return &(*chunks[index / kSlotsPerChunk])[index % kSlotsPerChunk];
  }

  HandleSlot& Take() {
    const std::lock_guard lock(mutex);
    return firstFree != nullptr ? *std::exchange(firstFree, firstFree->nextFree) : Append();
  }

  void GiveBack(HandleSlot& slot) {
    const std::lock_guard lock(mutex);
    slot.nextFree = std::exchange(firstFree, &slot);
  }

 private:
  using Chunk = std::array<HandleSlot, kSlotsPerChunk>;

  HandleSlot& Append() {
    const std::uint32_t index = size.load(std::memory_order_relaxed);
    if (index == kMaxChunks * kSlotsPerChunk) {
      throw std::bad_alloc();
    }
    if (index % kSlotsPerChunk == 0) {
      chunks[index / kSlotsPerChunk] = new Chunk;
    }
    size.store(index + 1, std::memory_order_release);
    HandleSlot& slot = *Find(index);
    slot.index = index;
    return slot;
  }

  std::atomic<std::uint32_t> size = 0;
  std::array<Chunk*, kMaxChunks> chunks{};
  std::mutex mutex;
  HandleSlot* firstFree = nullptr;
};

constinit SlotPool slots;

/// Applies `change` to the state of the handle's slot, provided that the handle is open.
template <class Change>
HandleSlot* ChangeIfOpen(HANDLE handle, Change change) {
  const auto value = reinterpret_cast<std::uint64_t>(handle);
  HandleSlot* const slot = slots.Find(value & kLowHalf);
  if (slot == nullptr) {
    return nullptr;
  }
  const std::uint64_t openInItsGeneration = (value & ~kLowHalf) | kOpen;
  std::uint64_t state = slot->state.load(std::memory_order_relaxed);
  while ((state & ~kUses) == openInItsGeneration) {
    if (slot->state.compare_exchange_weak(state, change(state))) {
      return slot;
    }
  }
  return nullptr;
}

void DropUse(HandleSlot& slot) {
  const bool closedAndUnused = (--slot.state & kLowHalf) == 0;
  if (closedAndUnused) {
    delete std::exchange(slot.object, nullptr);
    slots.GiveBack(slot);
  }
}

}  // namespace

HANDLE OpenHandle(std::unique_ptr<Waitable> object) {
  HandleSlot& slot = slots.Take();
  // Skip generation 0 when the count wraps, so that no handle is null or a small number.
  const std::uint64_t generation = std::max(slot.state + kOneGeneration, kOneGeneration);
  slot.object = object.release();
  slot.state = generation | kOpen;
  return reinterpret_cast<HANDLE>(generation | slot.index);
}

HandleUse::HandleUse(HANDLE handle)
    : slot(ChangeIfOpen(handle, [](std::uint64_t state) { return state + 1; })) {}

Waitable* HandleUse::Object() const { return slot != nullptr ? slot->object : nullptr; }

void HandleUse::EndUse::operator()(HandleSlot* slot) const { DropUse(*slot); }

}  // namespace qo::platform

using namespace qo::platform;

BOOL CloseHandle(HANDLE handle) {
  // Closing counts as a use, so that the object always goes with the last one.
  HandleSlot* const slot =
      ChangeIfOpen(handle, [](std::uint64_t state) { return state - kOpen + 1; });
  if (slot == nullptr) {
    return Fail(ERROR_INVALID_HANDLE, FALSE);
  }
  DropUse(*slot);
  return TRUE;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(-1); }

BOOL GetProcessHandleCount(HANDLE process, DWORD* count) {
  if (process != GetCurrentProcess()) {
    return Fail(ERROR_INVALID_HANDLE, FALSE);
  }
  *count = 0;
  for (std::uint64_t index = 0; const HandleSlot* slot = slots.Find(index); ++index) {
    *count += (slot->state & kOpen) != 0 ? 1 : 0;
  }
  return TRUE;
}

#pragma once

#include <atomic>
#include <cstdint>

namespace qo::tal::osdep {

/// A counter that any threads may use at once, and that wraps around.
///
/// Every operation is sequentially consistent, which ReadWriteLock depends on. On x86-64 a change
/// is still one interlocked instruction and Get one plain read.
class AtomicInt32 {
 public:
  explicit AtomicInt32(std::int32_t initialValue) noexcept : value(initialValue) {}

  /// Both answer the new value.
  std::int32_t Increment() noexcept { return ++value; }
  std::int32_t Decrement() noexcept { return --value; }

  std::int32_t Get() const noexcept { return value; }

  /// Clients reach it, as a bare 32-bit integer, as part of ReadWriteLock's shared layout.
  std::atomic<std::int32_t> value;
};

}  // namespace qo::tal::osdep

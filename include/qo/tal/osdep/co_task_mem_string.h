#pragma once

#include <cstdint>

namespace qo::tal::osdep {

/// A zero-terminated text in a block of its own from the COM task allocator. All modules share
/// that allocator, so one may make the string and another free it. For one thread at a time.
///
/// What allocates raises std::bad_alloc when the allocator refuses, and a std::bad_cast for a
/// length that does not fit 32 unsigned bits. Either leaves the string as it was.
class CoTaskMemString {
 public:
  /// Null counts as the empty text.
  explicit CoTaskMemString(const char* text);
  CoTaskMemString(const CoTaskMemString& other);
  ~CoTaskMemString();

  /// Reallocates only when the block is too small, or would be more than half empty.
  CoTaskMemString& operator=(const CoTaskMemString& other);

  const char* c_str() const noexcept { return begin; }

  // Part of the exceptions' shared layout. The terminator is at `end`, and is not counted in the
  // capacity.
  char* begin;
  char* end;
  char* capacityEnd;

 private:
  CoTaskMemString(const char* text, std::uint32_t length);

  void Store(const char* text, std::uint32_t length) noexcept;

  static void* Allocate(std::uint64_t size);
  static void* Reallocate(void* block, std::uint64_t size);
  static void Free(void* block) noexcept;
};

}  // namespace qo::tal::osdep

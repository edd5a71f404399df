/*
 * Holds a zero-terminated text in a block of COM task memory, bounded by `begin`, by `end` at the
 * terminator, and by `capacityEnd`, the last place the terminator may take. Construction sizes the
 * block exactly, while assignment keeps or resizes it; Store then writes the text and sets `end`.
 */
#include <qo/tal/osdep/co_task_mem_string.h>

#include <algorithm>
#include <cstring>
#include <new>

#include <boost/numeric/conversion/cast.hpp>

#include <qopelmgr/platform.h>

namespace qo::tal::osdep {
namespace {

// Null counts as an empty text. A length beyond 32 bits makes numeric_cast throw.
std::uint32_t LengthOf(const char* text) {
  return text != nullptr ? boost::numeric_cast<std::uint32_t>(std::strlen(text)) : 0;
}

std::uint32_t LengthOf(const CoTaskMemString& text) {
  return boost::numeric_cast<std::uint32_t>(text.end - text.begin);
}

// Widening comes first, so that the terminator's byte cannot wrap the largest length round to 0.
std::uint64_t BlockSizeFor(std::uint32_t length) { return std::uint64_t{length} + 1; }

}  // namespace

CoTaskMemString::CoTaskMemString(const char* text) : CoTaskMemString(text, LengthOf(text)) {}

CoTaskMemString::CoTaskMemString(const CoTaskMemString& other)
    : CoTaskMemString(other.begin, LengthOf(other)) {}

CoTaskMemString::CoTaskMemString(const char* text, std::uint32_t length)
    : begin(static_cast<char*>(Allocate(BlockSizeFor(length)))),
      end(begin),
      capacityEnd(begin + length) {
  Store(text, length);
}

CoTaskMemString::~CoTaskMemString() {
  Free(begin);
  begin = nullptr;
}

// NOLINTNEXTLINE(bugprone-unhandled-self-assignment): no other string has the same block.
CoTaskMemString& CoTaskMemString::operator=(const CoTaskMemString& other) {
  if (begin == other.begin) {
    return *this;
  }
  const std::uint32_t length = LengthOf(other);
  const std::int64_t capacity = capacityEnd - begin;
  // The block is kept while the text fits and fills at least half of it. With a capacity of 10,
  // lengths 5 to 10 stay, while 4 and 11 resize.
  if (length > capacity || 2 * std::int64_t{length} < capacity) {
    // A refused resize throws before any member changes, and the old block stays valid.
    begin = static_cast<char*>(Reallocate(begin, BlockSizeFor(length)));
    capacityEnd = begin + length;
  }
  Store(other.begin, length);
  return *this;
}

void CoTaskMemString::Store(const char* text, std::uint32_t length) noexcept {
  end = std::copy_n(text, length, begin);
  *end = '\0';
}

void* CoTaskMemString::Allocate(std::uint64_t size) {
  void* const block = CoTaskMemAlloc(size);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void* CoTaskMemString::Reallocate(void* block, std::uint64_t size) {
  void* const resized = CoTaskMemRealloc(block, size);
  // Size 0 asks for the block to be freed, so null is no failure then.
  if (resized == nullptr && size != 0) {
    throw std::bad_alloc();
  }
  return resized;
}

void CoTaskMemString::Free(void* block) noexcept {
  if (block != nullptr) {
    CoTaskMemFree(block);
  }
}

}  // namespace qo::tal::osdep

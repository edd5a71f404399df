/*
 * Puts the CoTaskMem calls and LocalFree on the one C heap, so LocalFree can release what
 * FormatMessageA took from malloc.
 */
#include <cstdlib>

#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"

namespace {

void* Checked(void* block) {
  return block != nullptr ? block : qo::platform::Fail(ERROR_NOT_ENOUGH_MEMORY, nullptr);
}

}  // namespace

void* CoTaskMemAlloc(std::size_t size) { return Checked(std::malloc(size)); }

void* CoTaskMemRealloc(void* block, std::size_t size) {
  // Handled apart, since realloc may answer null for size 0, which Checked would report as
  // exhausted memory.
  if (block != nullptr && size == 0) {
    std::free(block);
    return nullptr;
  }
  return Checked(std::realloc(block, size));
}

void CoTaskMemFree(void* block) { std::free(block); }

void* LocalFree(void* block) {
  std::free(block);
  return nullptr;
}

// The module's own allocation functions. They serve all the code that is built into the module,
// the standard library's templates and Boost included, and no other module ever sees them.

#include <algorithm>
#include <cstdlib>
#include <new>

#include <qopelmgr/error_codes.h>

void* operator new(std::size_t size) {
  // The heap may answer a request for nothing with null, which would read as a failure.
  void* const block = std::malloc(std::max<std::size_t>(size, 1));
  if (block == nullptr) {
    throw KVLIBError_enum::kOutOfMemory;
  }
  return block;
}

void* operator new[](std::size_t size) { return operator new(size); }

void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

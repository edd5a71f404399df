#include "tests/faults/interposed_heap.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <new>

constinit InterposedHeap heap;

namespace {

class CodeRange {
 public:
  void SetToLibraryOf(void* address) {
    dl_find_object found{};
    _dl_find_object(address, &found);
    begin = found.dlfo_map_start;
    end = found.dlfo_map_end;
  }

  bool Contains(void* address) const { return address >= begin && address < end; }

 private:
  std::atomic<void*> begin = nullptr;
  std::atomic<void*> end = nullptr;
};

constinit CodeRange moduleCode;
constinit CodeRange layerCode;
constinit std::atomic<void*> liveBlocks[1024];

void ReplaceLiveBlock(void* from, void* to) {
  for (std::atomic<void*>& entry : liveBlocks) {
    if (void* seen = entry; seen == from && entry.compare_exchange_strong(seen, to)) {
      return;
    }
  }
}

struct NextHeap {
  void* (*malloc)(std::size_t) noexcept;
  void* (*realloc)(void*, std::size_t);
  void (*free)(void*);
};

// All at once, with the process's first allocation: later on dlsym may itself have a block to
// free. That is before there is a second thread, and before a sanitizer could serve a static's
// guard.
const NextHeap& Next() {
  static constinit NextHeap next{};
  if (next.malloc == nullptr) {
    next = {reinterpret_cast<decltype(next.malloc)>(dlsym(RTLD_NEXT, "malloc")),
            reinterpret_cast<decltype(next.realloc)>(dlsym(RTLD_NEXT, "realloc")),
            reinterpret_cast<decltype(next.free)>(dlsym(RTLD_NEXT, "free"))};
  }
  return next;
}

/// Null for code that is not watched.
Refusal* RefusalFor(void* caller) {
  return moduleCode.Contains(caller)  ? &heap.module
         : layerCode.Contains(caller) ? &heap.layer
                                      : nullptr;
}

void* Remember(void* block) {
  ReplaceLiveBlock(nullptr, block);
  return block;
}

void* AllocateFor(void* caller, std::size_t size) noexcept {
  if (Refusal* const refusal = RefusalFor(caller)) {
    return refusal->Strikes() ? nullptr : Remember(Next().malloc(size));
  }
  // A tail call: the leak checker knows the dynamic loader's own blocks by who asked for them.
  return Next().malloc(size);
}

void Forget(void* block) {
  if (block != nullptr) {
    ReplaceLiveBlock(block, nullptr);
  }
}

}  // namespace

void InterposedHeap::Watch(void* inModule, void* inLayer) {
  moduleCode.SetToLibraryOf(inModule);
  layerCode.SetToLibraryOf(inLayer);
  for (std::atomic<void*>& entry : liveBlocks) {
    entry = nullptr;
  }
}

int InterposedHeap::LiveBlocks() {
  int count = 0;
  for (const std::atomic<void*>& entry : liveBlocks) {
    count += entry != nullptr ? 1 : 0;
  }
  return count;
}

#pragma GCC visibility push(default)

void* malloc(std::size_t size) noexcept { return AllocateFor(__builtin_return_address(0), size); }

void* realloc(void* block, std::size_t size) noexcept {
  Refusal* const refusal = RefusalFor(__builtin_return_address(0));
  if (refusal == nullptr) {
    return Next().realloc(block, size);
  }
  if (refusal->Strikes()) {
    return nullptr;
  }
  Forget(block);
  return Remember(Next().realloc(block, size));
}

void free(void* block) noexcept {
  if (block != nullptr) {
    Forget(block);
    Next().free(block);
  }
}

void* operator new(std::size_t size) {
  void* const block = AllocateFor(__builtin_return_address(0), size);
  return block != nullptr ? block : throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateFor(__builtin_return_address(0), size);
}

void operator delete(void* block) noexcept { free(block); }
void operator delete(void* block, std::size_t) noexcept { free(block); }

#pragma GCC visibility pop

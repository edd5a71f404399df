#pragma once

#include <link.h>

#ifdef __SANITIZE_THREAD__
#include <sanitizer/tsan_interface.h>
#endif

namespace qo::platform {

/// Marks a scope that passes through the dynamic loader's lock. That lock is what puts every use of
/// a module before its unloading, and the thread sanitizer cannot see it. Other builds get no code.
class UnderLoaderLock {
 public:
  UnderLoaderLock() { Pass(); }
  ~UnderLoaderLock() { Pass(); }

 private:
  static void Pass() {
#ifdef __SANITIZE_THREAD__
    // An address that the loader owns stands in for the lock.
    __tsan_acquire(&_r_debug);
    __tsan_release(&_r_debug);
#endif
  }
};

}  // namespace qo::platform

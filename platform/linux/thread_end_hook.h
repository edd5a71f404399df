#pragma once

#include <pthread.h>

namespace qo::platform {

/// Calls a function when a thread that armed the hook ends, whoever started that thread. A
/// thread_local's destructor would do the same, but registering one aborts on an exhausted heap.
class ThreadEndHook {
 public:
  explicit ThreadEndHook(void (*function)(void* argument))
      : usable(pthread_key_create(&key, function) == 0) {}

  /// `argument` must not be null. Answers false when the system has no room for it.
  bool Arm(void* argument) const { return usable && pthread_setspecific(key, argument) == 0; }

 private:
  pthread_key_t key;
  bool usable;
};

}  // namespace qo::platform

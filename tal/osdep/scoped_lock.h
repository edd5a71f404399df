#pragma once

#include <qo/tal/osdep/critical_section.h>

namespace qo::tal::osdep {

/// Holds a critical section from here to the end of the scope.
class ScopedLock {
 public:
  explicit ScopedLock(CriticalSection& toHold) noexcept : criticalSection(&toHold) {
    criticalSection->Enter();
  }
  ~ScopedLock() { criticalSection->Leave(); }

  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  CriticalSection* criticalSection;
};

}  // namespace qo::tal::osdep

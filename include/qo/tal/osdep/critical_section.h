#pragma once

#include <qopelmgr/platform.h>

namespace qo::tal::osdep {

/// A lock that its holder may enter again. It is free once the holder has left it as often as it
/// entered, and must be free when it is destroyed.
class CriticalSection {
 public:
  /// Allocates, and so raises whatever the calling module's `operator new` raises.
  CriticalSection();
  ~CriticalSection();

  CriticalSection(const CriticalSection&) = delete;
  CriticalSection& operator=(const CriticalSection&) = delete;

  void Enter() noexcept { EnterCriticalSection(section); }

  /// Only the holder may call.
  void Leave() noexcept { LeaveCriticalSection(section); }

  /// Owned. Clients reach it as part of ReadWriteLock's shared layout.
  CRITICAL_SECTION* section;
};

}  // namespace qo::tal::osdep

#pragma once

#include <cstdint>

#include <qopelmgr/platform.h>

namespace qo::tal::osdep {

/// An unnamed event. Any threads may set it and wait for it at the same time.
///
/// A refused creation or a failed wait raises WinError, or std::bad_alloc when there is no memory
/// for that exception's message.
class Event {
 public:
  /// A manual-reset event stays signalled for good; any other lets one wait through per Set.
  Event(bool manualReset, bool signalled);
  ~Event();

  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// A failure goes unreported.
  void Set() noexcept { SetEvent(handle); }

  void Wait();

  /// Answers false when the time ran out. 0 only looks, and INFINITE sets no limit.
  bool Wait(std::uint32_t milliseconds);

  /// Owned. Clients reach it as part of ReadWriteLock's shared layout.
  HANDLE handle;
};

}  // namespace qo::tal::osdep

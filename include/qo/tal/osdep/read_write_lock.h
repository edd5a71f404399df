#pragma once

#include <qo/tal/osdep/atomic_int32.h>
#include <qo/tal/osdep/critical_section.h>
#include <qo/tal/osdep/event.h>

namespace qo::tal::osdep {

/// A reader-writer lock that prefers writers: new readers queue behind a writer as soon as it is
/// counted, so they cannot starve it. Any thread may take it, and no wait has a time limit.
///
/// LockWrite nests, with one UnlockWrite for each call. Any other second acquisition by a holder
/// can block for ever.
///
/// Clients release the lock with code of their own, so its members and the steps of the two
/// releases must not change.
class ReadWriteLock {
 public:
  /// Raises what Event and CriticalSection raise.
  ReadWriteLock() = default;

  void LockRead() noexcept;

  /// Raises what Event::Wait raises when the wait for the readers fails. The caller then holds
  /// nothing, and the lock stays usable.
  void LockWrite();

  /// Any thread may give back a shared hold.
  void UnlockRead() noexcept {
    // Look for a writer only after the count is down. One that arrives in between would
    // otherwise wait for us with nobody left to wake it.
    if (readers.Decrement() == 0 && writers.Get() > 0) {
      readersDrained.Set();
    }
  }

  /// Only the thread that called LockWrite may call.
  void UnlockWrite() noexcept {
    // In the other order, the readers that get through would still see us and go round again.
    writers.Decrement();
    writerLock.Leave();
  }

  /// Wakes the counted writer. It may be left set with nobody waiting.
  Event readersDrained{/*manualReset=*/false, /*signalled=*/false};
  /// The shared holders, and readers that have yet to find out whether they must step back.
  AtomicInt32 readers{0};
  /// Held by the counted writer. Other writers, and readers that stepped back, queue here.
  CriticalSection writerLock;
  /// The acquisitions of the thread that holds `writerLock`.
  AtomicInt32 writers{0};
};

}  // namespace qo::tal::osdep

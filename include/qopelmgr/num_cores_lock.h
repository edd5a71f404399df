// The core-count lock: one reader-writer lock for the whole process, which modules take around
// work that depends on the number of cores. The library only acquires it. The caller releases it
// through the guard, and keeps the library loaded until then.
//
// Any thread may call, with a guard that no other thread is using. ReadWriteLock says when a holder
// may take the lock again. A guard that is null, or locked already, makes a call do nothing.
#pragma once

#include <cstdint>

#include <qo/tal/osdep/read_write_lock.h>
#include <qopelmgr/export.h>

/// The caller's record of one hold. It has no destructor, and does not know which way the lock was
/// taken. To use it again, set `locked` back to 0 after the release.
struct LockNumCoresGuard {
  std::uint8_t locked = 0;
  qo::tal::osdep::ReadWriteLock* lock = nullptr;
};

/// Blocks until the lock is held shared. Release it with `guard->lock->UnlockRead()`, on any
/// thread.
QOPELMGR_API void LockNumCoresForDuration(LockNumCoresGuard* guard);

/// Blocks until the lock is held exclusive. Release it with `guard->lock->UnlockWrite()`, on the
/// same thread.
///
/// A failed wait raises qo::tal::osdep::WinError, or std::bad_alloc when memory is short as well,
/// and leaves both the guard and the lock as they were.
QOPELMGR_API void LockNumCoresForWrite(LockNumCoresGuard* guard);

/*
 * Takes the shared NumCoresLock for reading or writing and records it in the caller's guard.
 */
#include <qopelmgr/num_cores_lock.h>

#include "threadmanager/process_objects.h"

using qo::tal::osdep::ReadWriteLock;
using qo::threadmanager::NumCoresLock;

namespace {

void LockThrough(LockNumCoresGuard* guard, void (ReadWriteLock::*acquire)()) {
  // A guard that already holds the lock is left as it is, so read never becomes write.
  if (guard == nullptr || guard->locked != 0) {
    return;
  }
  ReadWriteLock& lock = *NumCoresLock;
  (lock.*acquire)();
  guard->lock = &lock;
  guard->locked = 1;
}

}  // namespace

void LockNumCoresForDuration(LockNumCoresGuard* guard) {
  LockThrough(guard, &ReadWriteLock::LockRead);
}

void LockNumCoresForWrite(LockNumCoresGuard* guard) {
  LockThrough(guard, &ReadWriteLock::LockWrite);
}

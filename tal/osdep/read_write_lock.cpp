#include <qo/tal/osdep/read_write_lock.h>

namespace qo::tal::osdep {

void ReadWriteLock::LockRead() noexcept {
  // Be counted before looking. LockWrite keeps the same order, so however closely the two race, at
  // least one sees the other.
  readers.Increment();
  while (writers.Get() > 0) {
    UnlockRead();
    // Passing through the writer's lock blocks us until it is done, without spinning.
    writerLock.Enter();
    writerLock.Leave();
    readers.Increment();
  }
}

void ReadWriteLock::LockWrite() {
  writerLock.Enter();
  writers.Increment();
  try {
    // A wake proves nothing: a reader that stepped back long ago may have left the event set.
    while (readers.Get() != 0) {
      readersDrained.Wait();
    }
  } catch (...) {
    UnlockWrite();
    throw;
  }
}

}  // namespace qo::tal::osdep

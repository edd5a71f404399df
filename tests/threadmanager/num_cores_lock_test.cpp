#include <atomic>

#include "tests/support/module_test.h"

using qo::tal::osdep::ReadWriteLock;

namespace {

/// The lock as a client sees it that has none of our declarations.
struct RawLock {
  static RawLock& Of(const LockNumCoresGuard& guard) {
    return *reinterpret_cast<RawLock*>(guard.lock);
  }

  void ReleaseShared() {
    if (--readers == 0 && writers > 0) {
      SetEvent(readersDrained);
    }
  }

  // The other order from UnlockWrite's, which a client is free to choose.
  void ReleaseExclusive() {
    LeaveCriticalSection(writerLock);
    --writers;
  }

  HANDLE readersDrained;
  std::atomic<std::int32_t> readers;
  CRITICAL_SECTION* writerLock;
  std::atomic<std::int32_t> writers;
};

class CoreLock : public ModuleTest {
 protected:
  LockNumCoresGuard Take(void (*acquire)(LockNumCoresGuard*)) {
    LockNumCoresGuard guard;
    acquire(&guard);
    EXPECT_EQ(guard.locked, 1);
    return guard;
  }
  ReadWriteLock& TakeShared() { return *Take(LockNumCoresForDuration).lock; }
  ReadWriteLock& TakeExclusive() { return *Take(LockNumCoresForWrite).lock; }
};

TEST_F(CoreLock, NullOrLockedGuardTakesNothing) {
  LockNumCoresGuard locked{255, nullptr};
  for (LockNumCoresGuard* guard : {&locked, static_cast<LockNumCoresGuard*>(nullptr)}) {
    LockNumCoresForDuration(guard);
    LockNumCoresForWrite(guard);
  }
  EXPECT_TRUE(locked.locked == 255 && locked.lock == nullptr);

  ReadWriteLock& lock = TakeShared();
  EXPECT_EQ(lock.readers.Get(), 1);
  EXPECT_EQ(lock.writers.Get(), 0);
  lock.UnlockRead();
  EXPECT_FALSE(lock.readersDrained.Wait(0));
}

TEST_F(CoreLock, CountedWriterWaitsForEarlierReadersAndGoesAheadOfLaterOnes) {
  ReadWriteLock& lock = TakeShared();
  OnThreads(1, [&](int) { TakeShared(); });
  lock.readersDrained.Set();  // As a reader that once stepped back may have left it.

  Gate writing, finishWriting, reading;
  const std::jthread writer([&] {
    TakeExclusive();
    writing.Open();
    finishWriting.Pass();
    lock.UnlockWrite();
  });
  EXPECT_TRUE(Eventually([&] { return lock.writers.Get() == 1; }));
  const std::jthread laterReader([&] {
    TakeShared().UnlockRead();
    reading.Open();
  });

  lock.UnlockRead();
  EXPECT_TRUE(writing.StaysShut());
  lock.UnlockRead();
  writing.Pass();
  EXPECT_TRUE(reading.StaysShut());
  finishWriting.Open();
  reading.Pass();
}

TEST_F(CoreLock, WriterMayReenterWhileOthersWaitUncounted) {
  ReadWriteLock& lock = TakeExclusive();
  TakeExclusive();
  Gate done;
  const std::jthread other([&] {
    TakeExclusive().UnlockWrite();
    done.Open();
  });
  lock.UnlockWrite();
  EXPECT_TRUE(done.StaysShut());
  EXPECT_EQ(lock.writers.Get(), 1);
  lock.UnlockWrite();
  done.Pass();
}

// A lost wake-up shows as a test that runs out of time.
TEST_F(CoreLock, NoReaderSeesHalfAWriteWhicheverWayClientsRelease) {
  constexpr int kThreads = 6;
  constexpr int kWritesEach = 500;
  constexpr int kReadsPerWrite = 20;
  volatile int first = 0;
  volatile int second = 0;
  OnThreads(kThreads, [&](int index) {
    const bool raw = index % 2 == 0;
    for (int write = 0; write < kWritesEach; ++write) {
      const LockNumCoresGuard exclusive = Take(LockNumCoresForWrite);
      first = first + 1;
      std::this_thread::yield();
      second = second + 1;
      raw ? RawLock::Of(exclusive).ReleaseExclusive() : exclusive.lock->UnlockWrite();

      for (int read = 0; read < kReadsPerWrite; ++read) {
        const LockNumCoresGuard shared = Take(LockNumCoresForDuration);
        EXPECT_TRUE(first == second);
        raw ? RawLock::Of(shared).ReleaseShared() : shared.lock->UnlockRead();
      }
    }
  });
  EXPECT_EQ(+second, kThreads * kWritesEach);
}

}  // namespace

#include <cstdio>
#include <cstdlib>

#include <qopelmgr/qopelmgr.h>

#include <gtest/gtest.h>

#include "tests/support/loaded_module.h"

namespace {

void (*lockForWrite)(LockNumCoresGuard*);
std::uint32_t (*destroyPool)();

void CleanUpHost() {
  LockNumCoresGuard guard;
  lockForWrite(&guard);
  if (SetEvent(guard.lock->readersDrained.handle) != FALSE && destroyPool() == 0) {
    std::fputs("the library still worked", stderr);
  }
  guard.lock->UnlockWrite();
}

[[noreturn]] void LoadLateAndExit() {
  std::atexit(CleanUpHost);
  const LoadedModule module(QOPELMGR_PATH);
  lockForWrite = module.Find<void(LockNumCoresGuard*)>("LockNumCoresForWrite");
  destroyPool = module.Find<std::uint32_t()>("DestroyTBBThreadPool");
  std::exit(static_cast<int>(module.Find<std::uint32_t()>("EnsureTBBInitialized")()));
}

TEST(ProcessExit, HostsOwnCleanUpCanStillUseALibraryThatItLoadedLate) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadLateAndExit(), testing::ExitedWithCode(0), "the library still worked");
}

}  // namespace

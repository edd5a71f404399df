#include <atomic>

#include <qopelmgr/platform.h>

#include "tests/support/leak_checked_test.h"
#include "tests/support/loaded_module.h"
#include "tests/support/platform_thread.h"

namespace {

using PlatformThreads = LeakCheckedTest;
using PlatformModules = LeakCheckedTest;

constexpr const char* kPlainModule = "plain_module.dll";

TEST_F(PlatformThreads, StartSuspendedWithTheirIdKnown) {
  const PlatformThread thread([] { return GetCurrentThreadId(); });
  EXPECT_NE(thread.id, GetCurrentThreadId());
  EXPECT_FALSE(IsSignalledWithin(thread.handle, kQuietMs));
  EXPECT_EQ(ExitCodeOf(thread.handle), STILL_ACTIVE);
  EXPECT_FALSE(SetEvent(thread.handle));
  EXPECT_EQ(ResumeThread(thread.handle), 1u);
  EXPECT_EQ(thread.Finish(), thread.id);
}

TEST_F(PlatformThreads, ExitRunsNoDestructors) {
  struct Witness {
    ~Witness() { destroyed = true; }
    bool& destroyed;
  };
  bool destroyed = false;
  const PlatformThread thread([&]() -> unsigned {
    const Witness witness{destroyed};
    ExitThread(9);
  });
  EXPECT_EQ(thread.Finish(), 9u);
  EXPECT_FALSE(destroyed);
}

TEST_F(PlatformThreads, HaveALastErrorEach) {
  const PlatformThread thread([] {
    SetLastError(ERROR_BAD_UNIT);
    return GetLastError();
  });
  SetLastError(ERROR_CRC);
  ResumeThread(thread.handle);
  EXPECT_TRUE(IsSignalledWithin(thread.handle, kPatienceMs));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_CRC});
  EXPECT_EQ(ExitCodeOf(thread.handle), DWORD{ERROR_BAD_UNIT});
}

TEST_F(PlatformModules, AreFoundByNameAndGoWithTheLastReference) {
  EXPECT_FALSE(IsLoaded(kPlainModule));
  HMODULE byPath = LoadLibraryA(PLAIN_MODULE_PATH);
  ASSERT_NE(byPath, nullptr);
  EXPECT_EQ(LoadLibraryA(kPlainModule), byPath);
  EXPECT_EQ(GetProcAddress(byPath, "Missing"), nullptr);

  EXPECT_TRUE(FreeLibrary(byPath));
  EXPECT_EQ(GetModuleHandleA(kPlainModule), byPath);
  EXPECT_TRUE(FreeLibrary(byPath));
  EXPECT_FALSE(IsLoaded(kPlainModule));
  EXPECT_FALSE(FreeLibrary(byPath));

  EXPECT_EQ(LoadLibraryA("missing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_MOD_NOT_FOUND});
}

TEST_F(PlatformModules, CanBeFreedFromInsideAndAreGoneBeforeTheThreadIs) {
  LoadedModule module(PLAIN_MODULE_PATH);
  auto* const leave = module.Find<void(HMODULE, DWORD)>("LeaveFromInside");
  static std::atomic<bool> unloaded;
  unloaded = false;
  module.Find<void(void (*)())>("CallAtUnload")([] {
    Sleep(kQuietMs);  // Time for a handle that is signalled too early to be seen.
    unloaded = true;
  });
  HMODULE last = LoadLibraryA(kPlainModule);
  module.Free();

  const PlatformThread thread([&] {
    leave(last, 5);
    return 0u;
  });
  EXPECT_EQ(thread.Finish(), 5u);
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(IsLoaded(kPlainModule));
}

}  // namespace

#include <string>

#include "tests/support/module_test.h"

namespace {

class Pool : public ModuleTest {
 protected:
  /// Loads the sibling module, has it run a loop on a thread that then ends, and unloads it.
  /// Answers a text that lies in oneTBB's library.
  static const char* RunLoopInSibling() {
    const LoadedModule sibling(SIBLING_PATH);
    const char* text = nullptr;
    OnThreads(1, [&](int) { text = sibling.Find<const char*()>("RunParallelLoop")(); });
    return text;
  }
};

class PoolWithWorkers : public Pool {
 protected:
  void SetUp() override {
    if (!LoadedModule(SIBLING_PATH).Find<bool()>("HasWorkers")()) {
      GTEST_SKIP() << "oneTBB starts no workers on a single core";
    }
  }
};

TEST_F(Pool, HasOneKeeperHoweverOftenItIsAskedFor) {
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(DestroyTBBThreadPool(), 0u);
    OnThreads(4, [&](int) { EXPECT_EQ(EnsureTBBInitialized(), 0u); });
    EXPECT_TRUE(ComesToExtraThreads(1));
    EXPECT_EQ(DestroyTBBThreadPool(), 0u);
    EXPECT_TRUE(ComesToExtraThreads(0));
  }
}

TEST_F(Pool, KeepsTheModuleLoaded) {
  EXPECT_EQ(EnsureTBBInitialized(), 0u);
  module.Free();
  Sleep(kQuietMs);
  ASSERT_TRUE(IsLoaded(kModuleName));
  const LoadedModule again(kModuleName);
  EXPECT_EQ(DestroyTBBThreadPool(), 0u);
}

TEST_F(Pool, RacingCreationAndDestructionLeaveNothing) {
  OnThreads(4, [&](int) {
    for (int round = 0; round < 100; ++round) {
      EXPECT_EQ(EnsureTBBInitialized(), 0u);
      EXPECT_EQ(DestroyTBBThreadPool(), 0u);
    }
  });
}

TEST_F(PoolWithWorkers, WorkersOutliveTheirCallerUntilThePoolIsDestroyed) {
  EXPECT_EQ(EnsureTBBInitialized(), 0u);
  // Nothing tells when the keeper has its scheduler, so a loop may come too early. Without a
  // keeper the workers would go after every one.
  EXPECT_TRUE(Eventually([&] {
    RunLoopInSibling();
    Sleep(5 * kQuietMs);
    return ExtraThreads() > 1;
  }));
  EXPECT_EQ(DestroyTBBThreadPool(), 0u);
  EXPECT_TRUE(ComesToExtraThreads(0));
}

TEST_F(PoolWithWorkers, SchedulerStaysMappedWhenItsLastUserIsUnloadedUnderItsWorkers) {
  module.Free();
  for (int round = 0; round < 25; ++round) {
    LoadedModule library(QOPELMGR_PATH);
    EXPECT_EQ(library.Find<std::uint32_t()>("EnsureTBBInitialized")(), 0u);
    const char* const textInScheduler = RunLoopInSibling();
    const std::string text = textInScheduler;
    EXPECT_EQ(library.Find<std::uint32_t()>("DestroyTBBThreadPool")(), 0u);
    library.Free();
    ExpectUnload();
    EXPECT_EQ(textInScheduler, text);
  }
}

}  // namespace

#include <cstdio>
#include <cstdlib>

#include "tests/faults/fault_test.h"

namespace {

class PoolFaults : public FaultTest {
 protected:
  void DestroyAndAwaitKeeper() {
    EXPECT_EQ(DestroyTBBThreadPool(), 0u);
    EXPECT_TRUE(ComesToExtraThreads(0));
  }

  Outcomes Refusing(Refusal& refusal) {
    return RefuseEachInTurn(refusal, [&]() -> std::string {
      if (const std::uint32_t status = EnsureTBBInitialized()) {
        return Words(status);
      }
      calls.terminateScheduler.Never();
      DestroyAndAwaitKeeper();
      return calls.terminateScheduler.Calls() == 1 ? "done" : "no scheduler";
    });
  }
};

TEST_F(PoolFaults, RefusalLeavesNoPoolAndTheNextCallTriesAgain) {
  EXPECT_EQ(Refusing(calls.dladdr), Outcomes{"invalid argument"});
  EXPECT_EQ(Refusing(calls.createEvent), (Outcomes{"WinError 5 at line 25", "invalid argument"}));
  EXPECT_EQ(Refusing(calls.loadLibrary), Outcomes{"invalid argument"});
  EXPECT_EQ(Refusing(calls.beginThread), Outcomes{"invalid argument"});
  EXPECT_EQ(Refusing(heap.layer), (Outcomes{"WinError 8 at line 25", "invalid argument"}));
  // The module's last allocation is the keeper's, for the scheduler object.
  EXPECT_EQ(Refusing(heap.module), (Outcomes{"out of memory", "no scheduler"}));
  EXPECT_EQ(Refusing(calls.initializeScheduler), Outcomes{"no scheduler"});
}

TEST_F(PoolFaults, KeeperThatStartsAfterItsPoolWasDestroyedCleansUpBesideTheNext) {
  calls.resumeThread.Only(1);
  EXPECT_EQ(EnsureTBBInitialized(), 0u);
  EXPECT_EQ(DestroyTBBThreadPool(), 0u);
  EXPECT_EQ(EnsureTBBInitialized(), 0u);

  ResumeThread(notResumed);
  EXPECT_TRUE(Eventually([&] { return calls.terminateScheduler.Calls() == 1; }));
  DestroyAndAwaitKeeper();
  EXPECT_EQ(calls.initializeScheduler.Calls(), 2);
  EXPECT_EQ(calls.terminateScheduler.Calls(), 2);
}

TEST_F(PoolFaults, DestroyWaitsForABusyKeeperAndEnsureWaitsForNeither) {
  Gate proceed, destroyed;
  static Gate* keeperGate;
  keeperGate = &proceed;
  beforeScheduler = [] { keeperGate->Pass(); };
  EXPECT_EQ(EnsureTBBInitialized(), 0u);
  EXPECT_TRUE(Eventually([] { return calls.initializeScheduler.Calls() == 1; }));

  const std::jthread destroyer([&] {
    EXPECT_EQ(DestroyTBBThreadPool(), 0u);
    destroyed.Open();
  });
  EXPECT_TRUE(destroyed.StaysShut());
  EXPECT_EQ(EnsureTBBInitialized(), 0u);
  proceed.Open();
  destroyed.Pass();
}

TEST_F(PoolFaults, KeeperWhoseWaitFailsNeitherEndsNorSpins) {
  // With no memory for its text, the failure is a bad_alloc, and so is that of the Join.
  for (const bool withoutMemory : {false, true}) {
    calls.waitForOne.From(1);
    withoutMemory ? calls.taskAlloc.From(1) : calls.taskAlloc.Never();
    const Stopwatch watch;
    EXPECT_EQ(EnsureTBBInitialized(), 0u);
    EXPECT_TRUE(Eventually([&] { return calls.waitForOne.Calls() >= 4; }));
    EXPECT_LE(calls.waitForOne.Calls(), 1 + watch.ElapsedMs() / 10);
    EXPECT_EQ(ExtraThreads(), 1);
    DestroyAndAwaitKeeper();
  }
}

TEST_F(PoolFaults, ExitWaitsForAKeeperThatIsInsideTheScheduler) {
  const auto exitUnderTheKeeper = [&] {
    beforeScheduler = [] {
      Sleep(5 * kQuietMs);
      std::fputs("the process was still there", stderr);
    };
    EnsureTBBInitialized();
    std::exit(Eventually([] { return calls.initializeScheduler.Calls() == 1; }) ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(exitUnderTheKeeper(), testing::ExitedWithCode(0), "the process was still there");
}

}  // namespace

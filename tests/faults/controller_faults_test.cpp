/*
 * Drives thread controllers while chosen system calls or allocations are refused, and checks what
 * the caller then gets. Most tests use a task that answers 7, so that number shows a thread that
 * ran properly. The factory tests run once for each way to create a controller; the others set up
 * a single fault and then let the thread finish, to show that the controller can still be brought
 * to its end.
 */
#include <string>

#include "tests/faults/fault_test.h"

using qo::tal::osdep::WinError;

namespace {

class ControllerFaults : public FaultTest {
 protected:
  Task task{7};
};

class FactoryFaults : public ControllerFaults, public testing::WithParamInterface<std::string> {
 protected:
  Controller* Create() {
    if (GetParam() == "Callback") {
      return QoPelmorCreateThreadController_C([](void*, Controller*) { return 7u; }, nullptr, 0);
    }
    // Any name but "Callback" and "Window" gets the plain factory.
    return GetParam() == "Window" ? QoPelmorCreateWindowThreadController(&task, 0)
                                  : QoPelmorCreateThreadController(&task, 0);
  }

  // Each run creates a controller anew and, if there is one, lets its thread finish. The text it
  // answers tells a refused creation from a thread that ran but lost its result.
  Outcomes Refusing(Refusal& refusal) {
    return RefuseEachInTurn(refusal, [&] {
      Controller* const controller = Create();
      return controller == nullptr ? "null" : RunToEnd(controller) == 7 ? "done" : "wrong result";
    });
  }
};

INSTANTIATE_TEST_SUITE_P(, FactoryFaults, testing::Values("Plain", "Callback", "Window"),
                         [](const auto& kind) { return kind.param; });

TEST_P(FactoryFaults, RefusalGivesNullExceptForTheStartedEvent) {
  EXPECT_EQ(Refusing(calls.createEvent), (Outcomes{"WinError 5 at line 25", "null"}));
  EXPECT_EQ(Refusing(calls.loadLibrary), Outcomes{"null"});
  EXPECT_EQ(Refusing(calls.beginThread), Outcomes{"null"});
  EXPECT_EQ(Refusing(calls.pthreadCreate), Outcomes{"null"});
  EXPECT_EQ(Refusing(heap.module), Outcomes{"null"});
  // Here the same event fails for lack of memory, so the error is 8, ERROR_NOT_ENOUGH_MEMORY.
  EXPECT_EQ(Refusing(heap.layer), (Outcomes{"WinError 8 at line 25", "null"}));
}

TEST_P(FactoryFaults, ModuleAllocatesTwiceAtSetUpAndNeverAgain) {
  Controller* const controller = Create();
  EXPECT_EQ(heap.module.Calls(), 2);
  controller->Resume();
  controller->HasThreadStarted();
  controller->HasThreadExited();
  controller->Join(true);
  RunToEnd(controller);
  // The count is taken again after the thread has run, so it covers the thread's own work too.
  EXPECT_EQ(heap.module.Calls(), 2);
}

TEST_F(ControllerFaults, ErrorWithoutMemoryForItsTextBecomesBadAlloc) {
  const auto attempt = [&] {
    // Set anew in each run, so that a WinError has to be built every time. Its text needs task
    // memory, and "done" means that the error got through with it.
    calls.createEvent.Only(1);
    try {
      QoPelmorCreateThreadController(&task, 0);
      return "nothing was thrown";
    } catch (const WinError&) {
      return "done";
    }
  };
  EXPECT_EQ(RefuseEachInTurn(calls.taskAlloc, attempt), Outcomes{"bad_alloc"});
  EXPECT_EQ(RefuseEachInTurn(calls.taskRealloc, attempt), Outcomes{"bad_alloc"});
}

TEST_F(ControllerFaults, FailedWaitForTheStartCountsAsNotStarted) {
  Controller* const controller = QoPelmorCreateThreadController(&task, 0);
  // Every wait fails from here on, so the controller cannot learn whether the thread has started.
  calls.waitForOne.From(1);
  EXPECT_FALSE(controller->HasThreadStarted());
  EXPECT_EQ(controller->Join(true), kStartTimedOut);
  calls.waitForOne.Never();
  EXPECT_EQ(RunToEnd(controller), 0u);
}

TEST_F(ControllerFaults, JoinThatRaisesLeavesTheLock) {
  Controller* const controller = QoPelmorCreateThreadController(&task, 0);
  calls.waitForOne.Only(1);
  // The failed wait leads to an error whose text needs task memory. Refusing that memory is what
  // makes Join raise.
  calls.taskAlloc.Only(1);
  EXPECT_THROW(controller->Join(true), std::bad_alloc);
  EXPECT_EQ(RunToEnd(controller), 7u);  // The thread needs the lock to get anywhere.
}

TEST_F(ControllerFaults, FailedWaitForTheEndCountsAsExitedWithoutAResult) {
  // The gate keeps the thread running, so the exit reported below can come only from the failed
  // wait. It must open before the thread can end.
  Gate finish;
  Task held([&](Controller*) {
    finish.Pass();
    return 7u;
  });
  Controller* const controller = QoPelmorCreateThreadController(&held, 0);
  controller->Resume();
  calls.waitForSeveral.From(1);
  EXPECT_TRUE(controller->HasThreadExited());
  EXPECT_EQ(controller->Join(true), kInvalidArgument);
  calls.waitForSeveral.Never();
  finish.Open();
  RunToEnd(controller);
}

TEST_F(ControllerFaults, JoinWithoutAnExitCodeTreatsTheThreadAsAlive) {
  Controller* const controller = QoPelmorCreateThreadController(&task, 0);
  calls.getExitCode.Only(1);
  // The thread was never resumed, so a join that takes it for alive gives up on its start.
  EXPECT_EQ(controller->Join(false), kStartTimedOut);
  RunToEnd(controller);
}

}  // namespace

#include "tests/faults/fault_test.h"

namespace {

class WindowFaults : public FaultTest {
 protected:
  /// Refuses each call that GetWindow makes in turn.
  Outcomes Refusing(Refusal& refusal) {
    Task task(0);
    Controller* const controller = QoPelmorCreateWindowThreadController(&task, 0);
    const Outcomes outcomes = RefuseEachInTurn(refusal, [&] {
      HWND window = WindowOf(controller);
      if (window == nullptr) {
        RemoveClassFor(GetCurrentThreadId());
        return "null";
      }
      DestroyWindow(window);
      return RemoveClassFor(GetCurrentThreadId()) ? "done" : "wrong class name";
    });
    RunToEnd(controller);
    return outcomes;
  }
};

TEST_F(WindowFaults, RefusalGivesNullOrRaisesAndTheNextCallTriesAgain) {
  EXPECT_EQ(Refusing(heap.module), Outcomes{"raised out of memory"});
  EXPECT_EQ(Refusing(heap.layer), Outcomes{"null"});
  EXPECT_EQ(Refusing(calls.getModuleHandle), Outcomes{"null"});
  EXPECT_EQ(Refusing(calls.registerClass), Outcomes{"null"});
  EXPECT_EQ(Refusing(calls.createWindow), Outcomes{"null"});
}

TEST_F(WindowFaults, ExistingWindowCostsNoAllocation) {
  Task task([&](Controller* controller) {
    HWND window = WindowOf(controller);
    heap.module.Never();
    EXPECT_EQ(WindowOf(controller), window);
    return static_cast<std::uint32_t>(heap.module.Calls());
  });
  EXPECT_EQ(RunToEnd(QoPelmorCreateWindowThreadController(&task, 0)), 0u);
}

TEST_F(WindowFaults, ThreadEndThatCannotNameTheClassLeavesOnlyTheClass) {
  for (Refusal* const refusal : {&heap.module, &calls.getModuleHandle}) {
    HWND window = nullptr;
    Task task([&](Controller* controller) {
      window = WindowOf(controller);
      refusal->From(1);
      calls.destroyWindow.Never();
      return 7u;
    });
    Controller* const controller = QoPelmorCreateWindowThreadController(&task, 0);
    const DWORD threadId = DataOf(controller).threadId;
    EXPECT_EQ(RunToEnd(controller), 7u);
    refusal->Never();
    EXPECT_EQ(calls.destroyWindow.Calls(), 1);  // The thread's end would remove it in any case.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(RemoveClassFor(threadId));
  }
}

}  // namespace

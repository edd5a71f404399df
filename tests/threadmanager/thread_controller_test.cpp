#include <algorithm>
#include <atomic>
#include <vector>

#include "tests/support/module_test.h"

namespace {

using ThreadController = ModuleTest;

TEST_F(ThreadController, NullRunnableOrCallbackGivesNull) {
  EXPECT_EQ(QoPelmorCreateThreadController(nullptr, 0), nullptr);
  EXPECT_EQ(QoPelmorCreateWindowThreadController(nullptr, 0), nullptr);
  EXPECT_EQ(QoPelmorCreateThreadController_C(nullptr, this, 0), nullptr);
}

TEST_F(ThreadController, QueriesFollowTheThreadThroughItsLife) {
  Gate finish;
  Controller* controller = nullptr;
  Task task([&](Controller* given) {
    EXPECT_EQ(given, controller);
    EXPECT_EQ(DataOf(given).threadId, GetCurrentThreadId());
    finish.Pass();
    return 7u;
  });
  controller = QoPelmorCreateThreadController(&task, 0);
  EXPECT_EQ(controller->AddRef(), 3u);
  EXPECT_EQ(controller->Release(), 2u);
  EXPECT_EQ(DataOf(controller).runnable, &task);
  EXPECT_EQ(controller->GetThreadData(nullptr), kInvalidArgument);

  const Stopwatch watch;
  EXPECT_FALSE(controller->HasThreadStarted());
  EXPECT_GE(watch.ElapsedMs(), 950);
  EXPECT_LT(watch.ElapsedMs(), 2900);
  EXPECT_FALSE(controller->HasThreadExited());

  EXPECT_EQ(controller->Resume(), 1u);
  EXPECT_TRUE(Eventually([&] { return controller->HasThreadStarted(); }));
  EXPECT_EQ(controller->Resume(), 0u);
  EXPECT_FALSE(controller->HasThreadExited());

  finish.Open();
  EXPECT_EQ(controller->Join(false), 7u);
  EXPECT_TRUE(controller->HasThreadExited());
  EXPECT_EQ(RunToEnd(controller), 7u);
  EXPECT_EQ(task.runs, 1);
}

TEST_F(ThreadController, EveryJoinerGetsTheResultBeforeAndAfterTheEnd) {
  // 259 also reads as "still active" in an exit code.
  for (const std::uint32_t result : {0u, 259u, 0xFFFFFFFFu}) {
    Task task(result);
    Controller* const controller = QoPelmorCreateThreadController(&task, 0);
    OnThreads(4, [&](int index) {
      if (index == 0) {
        controller->Resume();
      }
      EXPECT_EQ(controller->Join(true), result);
    });
    EXPECT_EQ(AwaitThreadEnd(controller), result);
    EXPECT_EQ(controller->Join(false), result);
    EXPECT_EQ(controller->Release(), 0u);
  }
}

TEST_F(ThreadController, JoinBeforeStartCancelsTheRun) {
  for (const bool waitForStart : {false, true}) {
    Task task(7);
    Controller* const controller = QoPelmorCreateThreadController(&task, 0);
    const Stopwatch watch;
    EXPECT_EQ(controller->Join(waitForStart), kStartTimedOut);
    EXPECT_EQ(watch.ElapsedMs() >= 2950, waitForStart);
    EXPECT_LT(watch.ElapsedMs(), 6000);

    controller->Resume();
    EXPECT_EQ(AwaitThreadEnd(controller), 0u);
    EXPECT_EQ(controller->Join(false), 0u);
    EXPECT_TRUE(controller->HasThreadStarted());
    EXPECT_EQ(controller->Release(), 0u);
    EXPECT_EQ(task.runs, 0);
  }
}

TEST_F(ThreadController, RacingJoinReportsCancellationExactlyWhenRunIsSkipped) {
  using namespace std::chrono_literals;
  std::chrono::nanoseconds headStart{0};
  for (int round = 0; round < 2000; ++round) {
    Task task(7);
    Controller* const controller = QoPelmorCreateThreadController(&task, 0);
    controller->Resume();
    const auto joinAt = std::chrono::steady_clock::now() + headStart;
    while (std::chrono::steady_clock::now() < joinAt) {
    }
    const std::uint32_t answer = controller->Join(false);
    RunToEnd(controller);
    ASSERT_EQ(answer, task.runs == 0 ? kStartTimedOut : 7u);
    // Home in on the moment at which either side can win.
    headStart = task.runs == 0 ? std::min<std::chrono::nanoseconds>(headStart * 9 / 8 + 100ns, 2ms)
                               : headStart * 7 / 8;
  }
}

TEST_F(ThreadController, RunnableThatEndsItsThreadGivesNoResult) {
  Task task([](Controller*) -> std::uint32_t { ExitThread(5); });
  Controller* const controller = QoPelmorCreateThreadController(&task, 0);
  controller->Resume();
  EXPECT_EQ(controller->Join(true), kInvalidArgument);
  EXPECT_EQ(AwaitThreadEnd(controller), 5u);
  EXPECT_TRUE(controller->HasThreadExited());
  EXPECT_EQ(controller->Join(false), kInvalidArgument);

  // The thread never got to give back its two references.
  EXPECT_EQ(controller->Release(), 1u);
  controller->Release();
  FreeLibrary(module.Handle());
}

template <std::size_t kSize>
std::uint32_t UseStack(Controller*) {
  volatile char bytes[kSize];
  // From the top down, so that a short stack ends on its guard page.
  for (std::size_t end = kSize; end != 0; end -= 1024) {
    bytes[end - 1] = 1;
  }
  return bytes[kSize - 1];
}

TEST_F(ThreadController, StackIsAsLargeAsAskedAndNeverBelowTheDefault) {
  constexpr std::uint32_t kKiB = 1024;
  constexpr std::uint32_t kLarge = 16'384 * kKiB;
  Task large(UseStack<15'000 * kKiB>);
  const auto callback = [](void* task, Controller* self) {
    return static_cast<Task*>(task)->Run(self);
  };
  EXPECT_EQ(RunToEnd(QoPelmorCreateThreadController(&large, kLarge)), 1u);
  EXPECT_EQ(RunToEnd(QoPelmorCreateThreadController_C(callback, &large, kLarge)), 1u);
  EXPECT_EQ(RunToEnd(QoPelmorCreateWindowThreadController(&large, kLarge)), 1u);
  Task usual(UseStack<800 * kKiB>);
  EXPECT_EQ(RunToEnd(QoPelmorCreateThreadController(&usual, 0)), 1u);
  EXPECT_EQ(RunToEnd(QoPelmorCreateThreadController(&usual, 4 * kKiB)), 1u);
}

TEST_F(ThreadController, AThousandRunAtOnce) {
  constexpr int kCount = 1000;
  struct Shared {
    std::atomic<int> running = 0;
    Gate finish;
  } shared;
  std::vector<Controller*> controllers(kCount);
  for (Controller*& controller : controllers) {
    controller = QoPelmorCreateThreadController_C(
        [](void* userData, Controller*) {
          ++static_cast<Shared*>(userData)->running;
          static_cast<Shared*>(userData)->finish.Pass();
          return 1u;
        },
        &shared, 0);
    ASSERT_NE(controller, nullptr);
  }
  std::ranges::for_each(controllers, &Controller::Resume);
  EXPECT_TRUE(Eventually([&] { return shared.running == kCount; }));
  shared.finish.Open();
  EXPECT_EQ(std::ranges::count(controllers, DWORD{1}, RunToEnd), kCount);
}

TEST_F(ThreadController, CallbackGetsItsDataAndItsController) {
  Controller* seen = nullptr;
  Controller* const controller = QoPelmorCreateThreadController_C(
      [](void* userData, Controller* given) {
        *static_cast<Controller**>(userData) = given;
        return DataOf(given).threadId == GetCurrentThreadId() ? 11u : 0u;
      },
      &seen, 0);
  EXPECT_EQ(DataOf(controller).runnable, nullptr);
  EXPECT_EQ(controller->GetThreadData(nullptr), kInvalidArgument);
  EXPECT_EQ(RunToEnd(controller), 11u);
  EXPECT_EQ(seen, controller);

  const auto isNull = [](void* userData, Controller*) { return userData == nullptr ? 1u : 0u; };
  EXPECT_EQ(RunToEnd(QoPelmorCreateThreadController_C(isNull, nullptr, 0)), 1u);
}

TEST_F(ThreadController, ThreadOutlivesTheCallersReferenceAndTheHostsHoldOnTheModule) {
  Gate finish;
  Task task([&](Controller* controller) {
    finish.Pass();
    EXPECT_FALSE(controller->HasThreadExited());
    return 0u;
  });
  Controller* const controller = QoPelmorCreateThreadController(&task, 0);
  controller->Resume();
  EXPECT_EQ(controller->Release(), 1u);
  module.Free();
  EXPECT_TRUE(IsLoaded(kModuleName));

  finish.Open();
  ExpectUnload();
  EXPECT_EQ(task.runs, 1);
}

}  // namespace

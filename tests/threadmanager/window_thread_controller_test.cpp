/*
 * Checks how long a controller's window and its window class last. Each test runs work on a
 * controller's thread through RunWithWindow or RunToEnd, then looks from outside at what is left
 * once that thread has gone. Classes are looked up by thread id, which is why RunWithWindow hands
 * the id back.
 */
#include <locale>

#include "tests/threadmanager/window_test.h"

namespace {

TEST_F(WindowController, WindowAndClassLastFromFirstUseToTheThreadsEnd) {
  HWND window = nullptr;
  const DWORD threadId = RunWithWindow([&](Controller* controller) {
    EXPECT_FALSE(HasClassFor(GetCurrentThreadId()));
    window = WindowOf(controller);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(HasClassFor(GetCurrentThreadId()));
    EXPECT_EQ(WindowOf(controller), window);
  });
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(HasClassFor(threadId));
}

TEST_F(WindowController, EachThreadRemovesOnlyItsOwn) {
  RunWithWindow([&](Controller* outer) {
    HWND window = WindowOf(outer);
    const DWORD innerId =
        RunWithWindow([&](Controller* inner) { EXPECT_NE(WindowOf(inner), window); });
    EXPECT_FALSE(HasClassFor(innerId));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(HasClassFor(GetCurrentThreadId()));
  });
}

TEST_F(WindowController, DestroyedWindowIsMadeAgainAndLeavesItsClassRegistered) {
  const DWORD threadId = RunWithWindow([&](Controller* controller) {
    HWND first = WindowOf(controller);
    EXPECT_TRUE(DestroyWindow(first));
    HWND second = WindowOf(controller);
    EXPECT_NE(second, first);
    EXPECT_TRUE(DestroyWindow(second));
  });
  // Succeeds only if the class outlived its thread, and clears it away as well.
  EXPECT_TRUE(RemoveClassFor(threadId));
}

TEST_F(WindowController, WindowMadeOnAnotherThreadSurvives) {
  Task task(0);
  // The thread is still suspended, so WindowOf runs on the test's own thread. That thread owns the
  // window, and only it may destroy it.
  Controller* const controller = QoPelmorCreateWindowThreadController(&task, 0);
  HWND window = WindowOf(controller);
  RunToEnd(controller);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_TRUE(RemoveClassFor(GetCurrentThreadId()));
}

TEST_F(WindowController, ClassNameIgnoresTheHostsLocale) {
  struct GroupEveryDigit : std::numpunct<char> {
    // Groups of one digit: 1234 would print as "1,2,3,4" through a stream that follows the global
    // locale.
    std::string do_grouping() const override { return "\1"; }
  };
  const std::locale before = std::locale::global({std::locale::classic(), new GroupEveryDigit});
  // Ten threads, so that even ids that count from 1 come to have two digits.
  for (int round = 0; round < 10; ++round) {
    RunWithWindow([&](Controller* controller) {
      WindowOf(controller);
      EXPECT_TRUE(HasClassFor(GetCurrentThreadId()));
    });
  }
  std::locale::global(before);
}

}  // namespace

// What the layer must get right because it runs on Linux.

#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <csignal>

#include <qopelmgr/platform.h>

#include "tests/support/leak_checked_test.h"
#include "tests/support/loaded_module.h"
#include "tests/support/platform_thread.h"

namespace {

using Layer = LeakCheckedTest;

TEST_F(Layer, SignalsNeitherEndAWaitNorRestartItsClock) {
  struct sigaction action {};
  action.sa_handler = [](int) {};
  sigaction(SIGUSR1, &action, nullptr);

  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> done = false;
  std::jthread waiter([&] {
    const Stopwatch watch;
    EXPECT_EQ(WaitForSingleObject(event, 200), WAIT_TIMEOUT);
    EXPECT_GE(watch.ElapsedMs(), 200);
    done = true;
  });
  EXPECT_TRUE(Eventually([&] {
    pthread_kill(waiter.native_handle(), SIGUSR1);
    return done.load();
  }));
  waiter.join();
  CloseHandle(event);
}

TEST_F(Layer, WaitNeitherPollsNorSpins) {
  Gate gate;
  rusage before{};
  rusage after{};
  getrusage(RUSAGE_THREAD, &before);
  EXPECT_TRUE(gate.StaysShut());
  getrusage(RUSAGE_THREAD, &after);
  // A spin would never go to sleep, and a poll would do so again and again.
  EXPECT_GE(after.ru_nvcsw - before.ru_nvcsw, 1);
  EXPECT_LE(after.ru_nvcsw - before.ru_nvcsw, 4);
}

TEST_F(Layer, StaleHandleNeverReachesANewerObject) {
  HANDLE stale = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(stale);
  HANDLE newer = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_FALSE(SetEvent(stale));
  EXPECT_FALSE(CloseHandle(stale));
  EXPECT_TRUE(CloseHandle(newer));
}

TEST_F(Layer, ThreadThatCallsPthreadExitIsSignalled) {
  const PlatformThread thread([]() -> unsigned { pthread_exit(nullptr); });
  EXPECT_EQ(thread.Finish(), 0u);
}

TEST_F(Layer, ForeignThreadCanFreeTheModuleThatItIsIn) {
  LoadedModule module(PLAIN_MODULE_PATH);
  auto* const leave = module.Find<void(HMODULE, DWORD)>("LeaveFromInside");
  HMODULE last = LoadLibraryA(PLAIN_MODULE_PATH);
  module.Free();
  std::thread(leave, last, 0).join();
  EXPECT_FALSE(IsLoaded(PLAIN_MODULE_PATH));
}

}  // namespace

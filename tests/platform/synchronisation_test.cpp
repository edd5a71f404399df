#include <array>
#include <atomic>
#include <functional>

#include <qopelmgr/platform.h>

#include "tests/support/leak_checked_test.h"
#include "tests/support/waiting.h"

namespace {

using PlatformSynchronisation = LeakCheckedTest;

HANDLE NewAutoResetEvent(BOOL signalled = FALSE) {
  return CreateEventA(nullptr, FALSE, signalled, nullptr);
}

TEST_F(PlatformSynchronisation, AutoResetEventLetsOneWaiterThroughPerSet) {
  HANDLE event = NewAutoResetEvent();
  std::atomic<int> through = 0;
  {
    const std::jthread waiters([&] {
      OnThreads(3, [&](int) { through += IsSignalledWithin(event, kPatienceMs) ? 1 : 0; });
    });
    for (int sets = 1; sets <= 3; ++sets) {
      Sleep(kQuietMs);
      EXPECT_EQ(through, sets - 1);
      SetEvent(event);
      EXPECT_TRUE(Eventually([&] { return through >= sets; }));
    }
  }
  CloseHandle(event);
}

TEST_F(PlatformSynchronisation, WaitForSeveralTakesOnlyTheLowestSignalled) {
  const std::array events{NewAutoResetEvent(), NewAutoResetEvent(TRUE), NewAutoResetEvent(TRUE)};
  EXPECT_EQ(WaitForMultipleObjects(3, events.data(), FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, events.data(), FALSE, 0), WAIT_OBJECT_0 + 2);

  const Stopwatch watch;
  EXPECT_EQ(WaitForMultipleObjects(3, events.data(), FALSE, 100), DWORD{WAIT_TIMEOUT});
  EXPECT_GE(watch.ElapsedMs(), 80);  // Windows may end a wait up to one clock tick early.

  for (HANDLE event : events) {
    CloseHandle(event);
  }
}

// Join depends on this: its finished event is always set before its thread's handle.
TEST_F(PlatformSynchronisation, WaitForSeveralNeverMissesAnEarlierLowerSignal) {
  for (int round = 0; round < 500; ++round) {
    const std::array events{NewAutoResetEvent(), NewAutoResetEvent()};
    {
      const std::jthread setter([&] {
        SetEvent(events[0]);
        SetEvent(events[1]);
      });
      DWORD answer = WAIT_TIMEOUT;
      while (answer == WAIT_TIMEOUT) {
        answer = WaitForMultipleObjects(2, events.data(), FALSE, 0);
      }
      EXPECT_EQ(answer, WAIT_OBJECT_0);
    }
    CloseHandle(events[0]);
    CloseHandle(events[1]);
  }
}

TEST_F(PlatformSynchronisation, WokenWaiterMayCloseTheEventAtOnce) {
  for (int round = 0; round < 500; ++round) {
    HANDLE event = NewAutoResetEvent();
    const std::jthread setter([=] { EXPECT_TRUE(SetEvent(event)); });
    EXPECT_TRUE(IsSignalledWithin(event, kPatienceMs));
    EXPECT_TRUE(CloseHandle(event));
  }
}

TEST_F(PlatformSynchronisation, ClosedOrUnknownHandleFailsEveryCall) {
  DWORD code = 0;
  const std::function<bool(HANDLE)> fails[] = {
      [](HANDLE handle) { return SetEvent(handle) == FALSE; },
      [](HANDLE handle) { return CloseHandle(handle) == FALSE; },
      [](HANDLE handle) { return WaitForSingleObject(handle, 0) == WAIT_FAILED; },
      [](HANDLE handle) { return WaitForMultipleObjects(1, &handle, FALSE, 0) == WAIT_FAILED; },
      [](HANDLE handle) { return ResumeThread(handle) == 0xFFFFFFFF; },
      [&](HANDLE handle) { return GetExitCodeThread(handle, &code) == FALSE; },
  };
  for (const auto& call : fails) {
    SCOPED_TRACE(&call - fails);
    // Closed only now, because Windows soon hands the same value out again.
    HANDLE closed = NewAutoResetEvent();
    CloseHandle(closed);
    for (HANDLE handle : {closed, HANDLE{}, reinterpret_cast<HANDLE>(0x7654320)}) {
      SetLastError(0);
      EXPECT_TRUE(call(handle));
      EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE}) << handle;
    }
  }
}

TEST_F(PlatformSynchronisation, CriticalSectionExcludesOthersUntilTheLastLeave) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  int count = 0;
  OnThreads(4, [&](int) {
    for (int round = 0; round < 20'000; ++round) {
      EnterCriticalSection(&section);
      EnterCriticalSection(&section);
      const int before = count;
      LeaveCriticalSection(&section);
      count = before + 1;
      LeaveCriticalSection(&section);
    }
  });
  EXPECT_EQ(count, 80'000);
  DeleteCriticalSection(&section);
}

}  // namespace

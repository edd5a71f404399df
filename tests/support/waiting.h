// Ways for a test to wait for other threads.
#pragma once

#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <qopelmgr/platform.h>

/// How long something that must happen may take, on however busy a machine.
inline constexpr DWORD kPatienceMs = 20'000;

/// How long to watch for something that must not happen.
inline constexpr DWORD kQuietMs = 100;

/// Times what happens after its construction.
class Stopwatch {
 public:
  long long ElapsedMs() const {
    return (std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1);
  }

 private:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

/// Answers whether `condition` came to hold, for a change that signals nothing.
template <class Condition>
[[nodiscard]] bool Eventually(Condition condition) {
  for (const Stopwatch watch; watch.ElapsedMs() < kPatienceMs; Sleep(1)) {
    if (condition()) {
      return true;
    }
  }
  return false;
}

[[nodiscard]] inline bool IsSignalledWithin(HANDLE handle, DWORD milliseconds) {
  return WaitForSingleObject(handle, milliseconds) == WAIT_OBJECT_0;
}

inline DWORD ExitCodeOf(HANDLE thread) {
  DWORD exitCode = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
  return exitCode;
}

inline DWORD AwaitExitCode(HANDLE thread) {
  EXPECT_TRUE(IsSignalledWithin(thread, kPatienceMs));
  return ExitCodeOf(thread);
}

/// Holds threads until it is opened, and stays open.
class Gate {
 public:
  Gate() = default;
  Gate(const Gate&) = delete;
  ~Gate() { CloseHandle(event); }

  void Open() { SetEvent(event); }
  void Pass() { EXPECT_TRUE(IsSignalledWithin(event, kPatienceMs)) << "the gate never opened"; }
  [[nodiscard]] bool StaysShut() { return WaitForSingleObject(event, kQuietMs) == WAIT_TIMEOUT; }

 private:
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
};

/// Runs `body(index)` on `count` threads at once, and waits for them all.
template <class Body>
void OnThreads(int count, Body body) {
  Gate start;
  std::vector<std::jthread> threads;
  for (int index = 0; index < count; ++index) {
    threads.emplace_back([&, index] {
      start.Pass();
      body(index);
    });
  }
  start.Open();
}

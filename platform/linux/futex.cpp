#include "platform/linux/futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <thread>

namespace qo::platform {
namespace {

using std::chrono::steady_clock;

// About what it takes to put a thread to sleep and wake it again.
constexpr std::chrono::microseconds kSpinTime{20};

// The steady clock is CLOCK_MONOTONIC, which is also the one that the kernel's wait uses.
timespec DeadlineAfter(DWORD milliseconds) {
  const std::chrono::nanoseconds time =
      steady_clock::now().time_since_epoch() + std::chrono::milliseconds(milliseconds);
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  return {.tv_sec = seconds.count(), .tv_nsec = (time - seconds).count()};
}

}  // namespace

bool SpinWhileEqual(const FutexWord& word, std::uint32_t value) {
  const auto end = steady_clock::now() + kSpinTime;
  while (word.load(std::memory_order_acquire) == value) {
    if (steady_clock::now() >= end) {
      return false;
    }
    // A thread that was just started or woken is often queued on this very core.
    std::this_thread::yield();
  }
  return true;
}

bool SleepWhileEqual(const FutexWord& word, std::uint32_t value, DWORD milliseconds) {
  const timespec deadline = DeadlineAfter(milliseconds);
  const timespec* const limit = milliseconds == INFINITE ? nullptr : &deadline;
  while (word.load(std::memory_order_acquire) == value) {
    const long result = syscall(SYS_futex, &word, FUTEX_WAIT_BITSET_PRIVATE, value, limit, nullptr,
                                FUTEX_BITSET_MATCH_ANY);
    if (result != 0 && errno == ETIMEDOUT) {
      return false;
    }
  }
  return true;
}

void WakeOne(const FutexWord* word) { syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1); }

}  // namespace qo::platform

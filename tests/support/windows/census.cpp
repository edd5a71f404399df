#include "tests/support/census.h"

#include <cstdint>

#include <qopelmgr/platform.h>

#include <tlhelp32.h>

extern "C" LONG NtQueryEvent(HANDLE event, int query, void* answer, ULONG size, ULONG* sizeWritten);

namespace {

bool IsManualResetEvent(HANDLE handle) {
  struct {
    LONG resetsItself;
    LONG signalled;
  } answer{};
  return NtQueryEvent(handle, 0, &answer, sizeof answer, nullptr) == 0 && answer.resetsItself == 0;
}

}  // namespace

int CountThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  int count = 0;
  for (BOOL found = Thread32First(snapshot, &thread); found;
       found = Thread32Next(snapshot, &thread)) {
    count += thread.th32OwnerProcessID == GetCurrentProcessId() ? 1 : 0;
  }
  CloseHandle(snapshot);
  return count;
}

// Handles are small multiples of four, and the lowest free one is handed out first, so trying them
// in turn finds any that a test has left.
int CountHandles() {
  constexpr std::uintptr_t kHighestTried = 4096;
  int count = 0;
  for (std::uintptr_t value = 4; value <= kHighestTried; value += 4) {
    const auto handle = reinterpret_cast<HANDLE>(value);
    count += GetThreadId(handle) != 0 || IsManualResetEvent(handle) ? 1 : 0;
  }
  return count;
}

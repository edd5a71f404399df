#pragma once

#include <functional>
#include <utility>

#include <qopelmgr/platform.h>

#include "tests/support/waiting.h"

/// A lambda on a thread from the platform's own thread start. It begins suspended.
class PlatformThread {
 public:
  explicit PlatformThread(std::function<unsigned()> work)
      : work(std::move(work)),
        handle(reinterpret_cast<HANDLE>(
            _beginthreadex(nullptr, 0, Main, this, CREATE_SUSPENDED, &id))) {}
  PlatformThread(const PlatformThread&) = delete;
  ~PlatformThread() { CloseHandle(handle); }

  /// Resumes the thread, waits for its handle, and answers its exit code.
  DWORD Finish() const {
    ResumeThread(handle);
    return AwaitExitCode(handle);
  }

  const std::function<unsigned()> work;
  unsigned id = 0;
  const HANDLE handle;

 private:
  static unsigned Main(void* self) { return static_cast<PlatformThread*>(self)->work(); }
};

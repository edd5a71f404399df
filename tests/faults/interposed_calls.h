// The test program defines these calls itself. The dynamic loader binds the library to those
// definitions, which refuse or pass the call on. A refusal leaves the error ERROR_ACCESS_DENIED.
#pragma once

#include <atomic>

#include <qopelmgr/platform.h>

#include "tests/faults/refusal.h"

struct InterposedCalls {
  Refusal createEvent;
  Refusal waitForOne;
  Refusal waitForSeveral;
  Refusal getExitCode;
  Refusal beginThread;
  Refusal pthreadCreate;
  Refusal resumeThread;
  Refusal loadLibrary;
  Refusal getModuleHandle;
  Refusal dladdr;
  Refusal registerClass;
  Refusal createWindow;
  Refusal destroyWindow;
  Refusal taskAlloc;  // Even when it succeeds it clears the last error, as a real one may.
  Refusal taskRealloc;
  Refusal initializeScheduler;  // Throws.
  Refusal terminateScheduler;   // Only counted.
};

inline constinit InterposedCalls calls;

/// The thread that a refused ResumeThread has left suspended.
inline std::atomic<HANDLE> notResumed = nullptr;

/// Called on the keeper thread just before the scheduler is initialised, if not null.
inline std::atomic<void (*)()> beforeScheduler = nullptr;

/// What FormatMessageA answers, if not null.
inline std::atomic<const char*> systemText = nullptr;

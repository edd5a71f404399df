#include <link.h>
#include <pthread.h>

#include <algorithm>
#include <csetjmp>
#include <span>
#include <utility>

#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"
#include "platform/linux/futex.h"
#include "platform/linux/handle_table.h"
#include "platform/linux/thread_end_hook.h"
#include "platform/linux/thread_id.h"
#include "platform/linux/window_registry.h"

using namespace qo::platform;

namespace {

constexpr std::size_t kDefaultStackSize = std::size_t{1024} * 1024;
constexpr std::size_t kThreadRecordAllowance = std::size_t{16} * 1024;
constexpr DWORD kResumeFailed = 0xFFFFFFFF;

std::size_t ThreadLocalBytes() {
  std::size_t total = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* module, std::size_t, void* sum) {
        for (const auto& segment : std::span(module->dlpi_phdr, module->dlpi_phnum)) {
          *static_cast<std::size_t*>(sum) += segment.p_type == PT_TLS ? segment.p_memsz : 0;
        }
        return 0;
      },
      &total);
  return total;
}

// The C library takes the host's thread-local variables, and a record of its own, out of the stack.
std::size_t StackSizeFor(std::size_t request) {
  static const std::size_t overhead = ThreadLocalBytes() + kThreadRecordAllowance;
  return std::max(request, kDefaultStackSize) + overhead;
}

/// A thread that the layer started. It is signalled when the thread has ended.
class Thread final : public Waitable {
 public:
  using Routine = unsigned (*)(void*);

  Thread(Routine routine, void* argument)
      : Waitable(/*manualReset=*/true, /*signalled=*/false), routine(routine), argument(argument) {}

  /// Null on a thread that the layer did not start.
  static Thread* Current() { return current; }

  /// Creates the thread, suspended. `handle` is the one to this object.
  bool Start(HANDLE handle, std::size_t stackSize) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, stackSize);
    ownUse = HandleUse(handle);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, Main, this) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) {
      ownUse = HandleUse();
    }
    return started;
  }

  DWORD Resume() {
    const DWORD previous = suspendCount.exchange(0);
    WakeOne(&suspendCount);
    return previous;
  }

  /// Jumps back to Main. Unwinding would run the callers' destructors, which Windows does not.
  [[noreturn]] void Exit(HMODULE module, DWORD code) {
    moduleToFree = module;
    exitCode = code;
    std::longjmp(exitPoint, 1);
  }

  DWORD Id() const { return id; }
  DWORD ExitCode() { return IsSignalled() ? exitCode : STILL_ACTIVE; }

 private:
  /// The thread's last steps. As a destructor they also run when the routine calls pthread_exit.
  struct Ending {
    ~Ending() {
      current = nullptr;
      DestroyWindowsOfThisThread();
      if (thread.moduleToFree != nullptr) {
        FreeLibrary(thread.moduleToFree);
      }
      // Last, so that a waiter finds the windows and the module reference gone.
      thread.Signal();
    }

    Thread& thread;
  };

  static void* Main(void* self) {
    Thread& thread = *static_cast<Thread*>(self);
    const HandleUse keepAlive = std::move(thread.ownUse);
    const Ending ending{thread};
    current = &thread;
    AdoptThreadId(thread.id);
    SleepWhileEqual(thread.suspendCount, 1);
    thread.RunUntilExit();
    return nullptr;
  }

  void RunUntilExit() {
    if (setjmp(exitPoint) == 0) {
      exitCode = routine(argument);
    }
  }

  static inline thread_local Thread* current = nullptr;

  const Routine routine;
  void* const argument;
  const DWORD id = NewThreadId();
  FutexWord suspendCount{1};
  HandleUse ownUse;  // Handed to the thread, which may outlive its handle.
  std::jmp_buf exitPoint{};
  HMODULE moduleToFree = nullptr;
  DWORD exitCode = 0;
};

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): the name is the Windows runtime's.
std::uintptr_t _beginthreadex(void*, unsigned stackSize, unsigned (*routine)(void*), void* argument,
                              unsigned flags, unsigned* threadId) {
  if (routine == nullptr) {
    return Fail(ERROR_INVALID_PARAMETER, std::uintptr_t{0});
  }
  return FailIfOutOfMemory([&] {
    auto object = std::make_unique<Thread>(routine, argument);
    Thread& thread = *object;
    HANDLE handle = OpenHandle(std::move(object));
    if (!thread.Start(handle, StackSizeFor(stackSize))) {
      CloseHandle(handle);
      return Fail(ERROR_NOT_ENOUGH_MEMORY, std::uintptr_t{0});
    }
    if (threadId != nullptr) {
      *threadId = thread.Id();
    }
    if ((flags & CREATE_SUSPENDED) == 0) {
      thread.Resume();
    }
    return reinterpret_cast<std::uintptr_t>(handle);
  });
}

DWORD ResumeThread(HANDLE thread) {
  const HandleUse use(thread);
  auto* const object = use.As<Thread>();
  return object != nullptr ? object->Resume() : Fail(ERROR_INVALID_HANDLE, kResumeFailed);
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  const HandleUse use(thread);
  auto* const object = use.As<Thread>();
  if (object == nullptr) {
    return Fail(ERROR_INVALID_HANDLE, FALSE);
  }
  *exitCode = object->ExitCode();
  return TRUE;
}

void ExitThread(DWORD exitCode) { FreeLibraryAndExitThread(nullptr, exitCode); }

void FreeLibraryAndExitThread(HMODULE module, DWORD exitCode) {
  if (Thread* const thread = Thread::Current()) {
    thread->Exit(module, exitCode);
  }
  // This thread has no start routine of ours to get back to and must be unwound, so the module
  // stays until that is over. Should the hook be refused, it stays for good.
  static const ThreadEndHook freeModule(
      [](void* held) { FreeLibrary(static_cast<HMODULE>(held)); });
  if (module != nullptr) {
    freeModule.Arm(module);
  }
  pthread_exit(nullptr);
}

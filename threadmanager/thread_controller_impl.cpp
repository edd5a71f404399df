#include "threadmanager/thread_controller_impl.h"

#include <array>

#include <qopelmgr/error_codes.h>

#include "tal/osdep/scoped_lock.h"
#include "threadmanager/wait_for_event.h"

namespace qo::threadmanager {
namespace {

constexpr std::uint32_t kStartTimeoutMs = 3000;
constexpr std::uint32_t kStartQueryTimeoutMs = 1000;

}  // namespace

template <class Interface>
ThreadControllerImpl<Interface>::ThreadControllerImpl(iQoPelmorRunnable* toRun) : runnable(toRun) {
  if (runnable == nullptr) {
    throw KVLIBError_enum::kInvalidArgument;
  }
  // Not an Event, because callers expect null from a factory for this refusal, not an exception.
  finishedEvent.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  if (finishedEvent == nullptr) {
    throw KVLIBError_enum::kInvalidArgument;
  }
}

template <class Interface>
ThreadControllerImpl<Interface>::~ThreadControllerImpl() {
  threadHandle.reset();  // Acquired last, so given back first.
}

template <class Interface>
std::uint32_t ThreadControllerImpl<Interface>::AddRef() {
  return static_cast<std::uint32_t>(refCount.Increment());
}

template <class Interface>
std::uint32_t ThreadControllerImpl<Interface>::Release() {
  const std::int32_t count = refCount.Decrement();
  if (count == 0) {
    delete this;
  }
  return static_cast<std::uint32_t>(count);
}

template <class Interface>
std::uint32_t ThreadControllerImpl<Interface>::Join(bool waitForStart) {
  // Should the query fail, treating the thread as alive is right for an ended one too.
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeThread(threadHandle.get(), &exitCode);

  DWORD answer = WAIT_FAILED;
  if (exitCode != STILL_ACTIVE) {
    answer = WaitForSingleObject(finishedEvent.get(), 0);
  } else if (AwaitStartOrCancel(waitForStart ? kStartTimeoutMs : 0)) {
    answer = WaitForEnd(INFINITE);
  } else {
    return ToStatus(KVLIBError_enum::kStartTimedOut);
  }
  return answer == WAIT_OBJECT_0 ? result : ToStatus(KVLIBError_enum::kInvalidArgument);
}

template <class Interface>
std::uint32_t ThreadControllerImpl<Interface>::GetThreadData(ThreadData* data) {
  if (data == nullptr) {
    return ToStatus(KVLIBError_enum::kInvalidArgument);
  }
  data->threadId = threadId;
  data->threadHandle = threadHandle.get();
  data->runnable = runnable;
  return 0;
}

template <class Interface>
bool ThreadControllerImpl<Interface>::HasThreadStarted() {
  return WaitForEvent(&startedEvent, kStartQueryTimeoutMs) == WaitResult::kSignalled;
}

template <class Interface>
bool ThreadControllerImpl<Interface>::HasThreadExited() {
  return WaitForEnd(0) != WAIT_TIMEOUT;
}

template <class Interface>
std::uint32_t ThreadControllerImpl<Interface>::Resume() {
  return ResumeThread(threadHandle.get());
}

template <class Interface>
bool ThreadControllerImpl<Interface>::Start(std::uint32_t stackSize) {
  moduleHandle = LoadLibraryA(kModuleName);
  if (moduleHandle == nullptr) {
    return false;
  }
  threadHandle.reset(reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, stackSize, ThreadEntry, this, CREATE_SUSPENDED, &threadId)));
  if (threadHandle == nullptr) {
    FreeLibrary(moduleHandle);
    return false;
  }
  return true;
}

template <class Interface>
unsigned ThreadControllerImpl<Interface>::ThreadEntry(void* controller) {
  static_cast<ThreadControllerImpl*>(controller)->ThreadMain();
}

// The last call runs no destructors, so nothing in this frame may own anything.
template <class Interface>
void ThreadControllerImpl<Interface>::ThreadMain() {
  // Before taking `lock`, because a Join holds that while it waits for this very event.
  startedEvent.Set();
  if (BeginUnlessCancelled()) {
    result = runnable->Run(this);
  }
  SetEvent(finishedEvent.get());
  OnThreadEnd();

  // Release may destroy this object, and freeing the module may unmap this code.
  HMODULE module = moduleHandle;
  const DWORD exitCode = result;
  Release();
  FreeLibraryAndExitThread(module, exitCode);
}

template <class Interface>
bool ThreadControllerImpl<Interface>::BeginUnlessCancelled() {
  const tal::osdep::ScopedLock hold(lock);
  OnThreadBegin();
  return !cancelled;
}

// Holding `lock` from the look to the cancellation keeps the thread from deciding in between, so a
// run that is reported as cancelled never takes place.
template <class Interface>
bool ThreadControllerImpl<Interface>::AwaitStartOrCancel(std::uint32_t milliseconds) {
  const tal::osdep::ScopedLock hold(lock);
  if (WaitForEvent(&startedEvent, milliseconds) == WaitResult::kSignalled) {
    return true;
  }
  cancelled = true;
  return false;
}

// The thread's handle is there for a runnable that ends the thread itself. The event comes first
// so that it is the one reported when both are signalled.
template <class Interface>
DWORD ThreadControllerImpl<Interface>::WaitForEnd(DWORD milliseconds) {
  const std::array handles{finishedEvent.get(), threadHandle.get()};
  return WaitForMultipleObjects(DWORD{handles.size()}, handles.data(), FALSE, milliseconds);
}

template class ThreadControllerImpl<iQoPelmorThreadController>;
template class ThreadControllerImpl<iQoPelmorWindowThreadController>;

}  // namespace qo::threadmanager

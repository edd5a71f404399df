#pragma once

#include <cstdint>
#include <memory>

#include <qo/tal/osdep/atomic_int32.h>
#include <qo/tal/osdep/critical_section.h>
#include <qo/tal/osdep/event.h>
#include <qopelmgr/platform.h>
#include <qopelmgr/thread_controller.h>
#include <qopelmgr/window_thread_controller.h>

namespace qo::threadmanager {

/// The name under which the module finds itself.
inline constexpr const char* kModuleName = "qopelmgr.dll";

/// What every controller does. It is a template so that its own virtual operations follow those
/// of either interface, and the object and its interface have one address.
template <class Interface>
class ThreadControllerImpl : public Interface {
 public:
  /// Starts with one reference and no thread. Raises kInvalidArgument for a null runnable or a
  /// refused finished event, and whatever its members raise.
  explicit ThreadControllerImpl(iQoPelmorRunnable* toRun);

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  std::uint32_t Join(bool waitForStart) override;
  std::uint32_t GetThreadData(ThreadData* data) override;
  bool HasThreadStarted() override;
  bool HasThreadExited() override;
  std::uint32_t Resume() override;

  /// Creates the thread, suspended and holding the module. On true the caller adds the reference
  /// that the thread will release; on false nothing is held.
  virtual bool Start(std::uint32_t stackSize);

 protected:
  /// Both hooks run on the thread, even for a cancelled run, and must not throw. A Join waits for
  /// the first, which runs under `lock`, and not for the second.
  virtual void OnThreadBegin() {}
  virtual void OnThreadEnd() {}

  /// May run on any thread, the controller's own included, so it must not wait for that one.
  virtual ~ThreadControllerImpl();

 private:
  struct CloseOwnedHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
  };
  using OwnedHandle = std::unique_ptr<void, CloseOwnedHandle>;

  [[noreturn]] static unsigned ThreadEntry(void* controller);
  [[noreturn]] void ThreadMain();
  bool BeginUnlessCancelled();
  bool AwaitStartOrCancel(std::uint32_t milliseconds);
  DWORD WaitForEnd(DWORD milliseconds);

  HMODULE moduleHandle = nullptr;  // The thread's to free, not ours: it may outlive this object.
  iQoPelmorRunnable* const runnable;
  OwnedHandle threadHandle;
  std::uint32_t threadId = 0;
  std::uint32_t result = 0;  // Written before `finishedEvent` is set, and read only after.
  tal::osdep::CriticalSection lock;
  tal::osdep::Event startedEvent{/*manualReset=*/true, /*signalled=*/false};
  bool cancelled = false;  // Guarded by `lock`.
  OwnedHandle finishedEvent;
  tal::osdep::AtomicInt32 refCount{1};
};

extern template class ThreadControllerImpl<iQoPelmorThreadController>;
extern template class ThreadControllerImpl<iQoPelmorWindowThreadController>;

}  // namespace qo::threadmanager

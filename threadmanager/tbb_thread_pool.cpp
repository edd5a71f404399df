#include <qopelmgr/tbb_thread_pool.h>

#include <atomic>
#include <memory>
#include <new>

#include <tbb/task_arena.h>

#include <qo/tal/osdep/event.h>

#include "platform/exit_hold.h"
#include "platform/pin_scheduler.h"
#include "tal/osdep/scoped_lock.h"
#include "threadmanager/controller_factory.h"
#include "threadmanager/process_objects.h"
#include "threadmanager/thread_controller_impl.h"
#include "threadmanager/wait_for_event.h"

using namespace qo::threadmanager;
using qo::platform::ExitHold;
using qo::tal::osdep::Event;
using qo::tal::osdep::ScopedLock;

namespace {

constexpr DWORD kFailedWaitPauseMs = 50;

class TBBThreadPoolController;

/// The keeper's work: to stay until it is told to stop.
class WaitForeverRunnable final : public iQoPelmorRunnable {
 public:
  std::uint32_t Run(iQoPelmorThreadController* controller) override;

  Event stopEvent{/*manualReset=*/true, /*signalled=*/false};

 private:
  bool WaitForStop();
};

/// Once made, a pool belongs to its keeper thread, which deletes it after Stop.
class TBBThreadPool {
 public:
  /// Leaves the keeper resumed. Raises what Event and StartController raise.
  TBBThreadPool();

  /// The pool may be gone before this returns.
  void Stop();

 private:
  ControllerRef<TBBThreadPoolController> controller;
  const std::unique_ptr<WaitForeverRunnable> runnable = std::make_unique<WaitForeverRunnable>();
};

/// The keeper. oneTBB keeps its workers for as long as any thread holds an arena.
class TBBThreadPoolController final : public ThreadControllerImpl<iQoPelmorThreadController> {
 public:
  TBBThreadPoolController(iQoPelmorRunnable* toRun, TBBThreadPool* served)
      : ThreadControllerImpl(toRun), pool(served) {}

  /// For a keeper that cannot wait on its stop event. It is here, and not beside the event,
  /// because it is set afterwards, when the keeper may have freed the runnable.
  void MarkStopped() { stopped = true; }
  bool IsStopped() const { return stopped; }

 private:
  // Both exports can return ahead of these two hooks, so the host may well exit while one runs.
  void OnThreadBegin() override {
    const ExitHold hold;
    if (hold.IsTooLate()) {
      return;
    }
    try {
      auto scheduler = std::make_unique<tbb::task_arena>();
      scheduler->initialize(tbb::task_arena::automatic);
      schedulerInit = std::move(scheduler);
    } catch (...) {
      // There is nobody to tell, and parallel work still runs: it only starts its workers anew.
    }
  }

  void OnThreadEnd() override {
    delete pool;
    const ExitHold hold;
    if (hold.IsTooLate()) {
      Sleep(INFINITE);  // Even ending this thread would call into oneTBB. The exit will end it.
    }
    if (schedulerInit != nullptr && schedulerInit->is_active()) {
      schedulerInit->terminate();
    }
    schedulerInit.reset();  // Here, since any thread might run the destructor.
  }

  std::unique_ptr<tbb::task_arena> schedulerInit;
  TBBThreadPool* const pool;
  std::atomic<bool> stopped = false;
};

std::uint32_t WaitForeverRunnable::Run(iQoPelmorThreadController* controller) {
  // Returning frees the pool, so a failed wait must not be taken for the order to stop.
  const auto& keeper = *static_cast<TBBThreadPoolController*>(controller);
  while (!WaitForStop() && !keeper.IsStopped()) {
    Sleep(kFailedWaitPauseMs);
  }
  return 0;
}

bool WaitForeverRunnable::WaitForStop() {
  try {
    return WaitForEvent(&stopEvent, INFINITE) == WaitResult::kSignalled;
  } catch (...) {
    return false;
  }
}

TBBThreadPool::TBBThreadPool() {
  controller = StartController<TBBThreadPoolController>(/*stackSize=*/0, runnable.get(), this);
  controller->Resume();
}

void TBBThreadPool::Stop() {
  // Once the event is set, the keeper may delete this object and drop every other reference.
  controller->AddRef();
  const ControllerRef<TBBThreadPoolController> keeper(controller.get());
  runnable->stopEvent.Set();
  keeper->MarkStopped();
  try {
    keeper->Join(/*waitForStart=*/false);
  } catch (const std::bad_alloc&) {
    // Only the wait has failed. The keeper has been told, and ends by itself.
  }
}

// Written under TBBThreadPoolLock. It dangles while a pool is being stopped, so without the lock it
// may only be compared with null.
std::atomic<TBBThreadPool*> TBBThreadPoolInstance = nullptr;

void CreatePoolIfMissing() {
  if (TBBThreadPoolInstance != nullptr) {
    return;
  }
  // oneTBB's workers, and its clean-up on the keeper thread, outlast the keeper's hold on our
  // module. If that hold were also the last on oneTBB, their code would be unmapped under them.
  if (!qo::platform::PinScheduler()) {
    throw KVLIBError_enum::kInvalidArgument;
  }
  ExitHold::Enable();
  TBBThreadPoolInstance = new TBBThreadPool;
}

void StopPoolIfPresent() {
  if (TBBThreadPool* const pool = TBBThreadPoolInstance) {
    pool->Stop();
    TBBThreadPoolInstance = nullptr;
  }
}

/// Answers 0, or the error code that `change` raised.
std::uint32_t UnderPoolLock(void (*change)()) {
  try {
    const ScopedLock hold(*TBBThreadPoolLock);
    change();
    return 0;
  } catch (KVLIBError_enum error) {
    return ToStatus(error);
  }
}

}  // namespace

std::uint32_t EnsureTBBInitialized() {
  return TBBThreadPoolInstance != nullptr ? 0 : UnderPoolLock(CreatePoolIfMissing);
}

std::uint32_t DestroyTBBThreadPool() { return UnderPoolLock(StopPoolIfPresent); }

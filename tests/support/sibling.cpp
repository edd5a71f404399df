// Another module of the host, which uses oneTBB and knows nothing of our library.

#include <atomic>
#include <thread>

#include <tbb/info.h>
#include <tbb/parallel_for.h>
#include <tbb/task_scheduler_observer.h>
#include <tbb/version.h>

#define QOPELMGR_BUILDING  // Borrows the library's way of marking an export.
#include <qopelmgr/export.h>

namespace {

/// A loop returns while its workers may still be in this module's code, which must not be
/// unloaded under them. The destructor waits until they are back in oneTBB's own.
class WorkersInside : public tbb::task_scheduler_observer {
 public:
  WorkersInside() { observe(true); }
  ~WorkersInside() override {
    while (count != 0) {
      std::this_thread::yield();
    }
    observe(false);
  }

  void on_scheduler_entry(bool isWorker) override { count += isWorker ? 1 : 0; }
  void on_scheduler_exit(bool isWorker) override { count -= isWorker ? 1 : 0; }

 private:
  std::atomic<int> count = 0;
};

}  // namespace

QOPELMGR_API bool HasWorkers() { return tbb::info::default_concurrency() > 1; }

/// Runs a loop that cannot end without a worker. Answers a text that lies in oneTBB's library.
QOPELMGR_API const char* RunParallelLoop() {
  const WorkersInside workers;
  std::atomic<int> arrived = 0;
  tbb::parallel_for(0, 2, [&](int) {
    for (++arrived; arrived < 2;) {
      std::this_thread::yield();
    }
  });
  return TBB_runtime_version();
}

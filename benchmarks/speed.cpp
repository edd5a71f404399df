/*
 * Times the library's operations and their standard peers, and prints the ratio of the medians
 * beside a target. Each row of the table is registered as two benchmarks, told apart by name. The
 * reporter gathers times under those names during the run, and looks up both when it is over. The
 * pool must exist before the run and is destroyed after it.
 */
#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include <qopelmgr/qopelmgr.h>

#include "benchmarks/controller_life.h"
#include "benchmarks/reports.h"

namespace {

void OurRead() {
  LockNumCoresGuard guard;
  LockNumCoresForDuration(&guard);
  guard.lock->UnlockRead();
}

void OurWrite() {
  LockNumCoresGuard guard;
  LockNumCoresForWrite(&guard);
  guard.lock->UnlockWrite();
}

std::shared_mutex peerLock;
void PeerRead() { const std::shared_lock hold(peerLock); }
void PeerWrite() { const std::lock_guard hold(peerLock); }

void OurThread() { ResumeJoinRelease(CreateIdleController()); }
void PeerThread() {
  std::thread([] {}).join();
}

void OurEnsure() { benchmark::DoNotOptimize(EnsureTBBInitialized()); }
void PeerEnsure() {
  static std::once_flag once;
  std::call_once(once, [] {});
}

template <void (*Work)()>
void Repeat(benchmark::State& state) {
  for (auto _ : state) {
    Work();
  }
}

// Each thread counts for itself, from 1, so its 100th, 200th and later calls write.
template <void (*Read)(), void (*Write)()>
void WriteOneInAHundred(benchmark::State& state) {
  int count = 0;
  for (auto _ : state) {
    ++count % 100 == 0 ? Write() : Read();
  }
}

struct Row {
  std::string work;
  int threads;
  void (*ours)(benchmark::State&);
  void (*peer)(benchmark::State&);
  double target;
};

const Row kRows[] = {
    {"shared, 1 thread", 1, Repeat<OurRead>, Repeat<PeerRead>, 1.0},
    {"shared, 8 threads", 8, Repeat<OurRead>, Repeat<PeerRead>, 1.0},
    {"1 in 100 exclusive, 8 threads", 8, WriteOneInAHundred<OurRead, OurWrite>,
     WriteOneInAHundred<PeerRead, PeerWrite>, 1.0},
    {"exclusive, 1 thread", 1, Repeat<OurWrite>, Repeat<PeerWrite>, 1.5},
    {"controller life, 1 caller", 1, Repeat<OurThread>, Repeat<PeerThread>, 1.15},
    {"controller life, 4 callers", 4, Repeat<OurThread>, Repeat<PeerThread>, 1.4},
    {"pool made already", 1, Repeat<OurEnsure>, Repeat<PeerEnsure>, 1.5},
};

std::string PeerName(const Row& row) { return row.work + " (peer)"; }

// Averages the two middle values: 1, 2, 4, 8 gives (2 + 4) / 2 = 3, and for an odd count both
// indexes are the same. The list must not be empty, or size() - 1 wraps around.
double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return (values[(values.size() - 1) / 2] + values[values.size() / 2]) / 2;
}

/// Gathers the elapsed time of every repetition, and prints one line for each row.
class RatioReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Aggregates such as a mean would count the same repetitions again. The function name
      // carries no thread suffix, so it matches the row's name.
      if (run.run_type == Run::RT_Iteration) {
        times[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
      }
    }
  }

  void Finalize() override {
    std::printf("\n%-32s %10s %10s %7s %7s\n", "Median elapsed time", "ours, ns", "peer, ns",
                "ratio", "target");
    for (const Row& row : kRows) {
      const std::vector<double>& ours = times[row.work];
      const std::vector<double>& peer = times[PeerName(row)];
      // A command-line filter can leave either side without times, and Median needs at least one.
      if (!ours.empty() && !peer.empty()) {
        std::printf("  %-30s %10.1f %10.1f %7.2f %7.2f\n", row.work.c_str(), Median(ours),
                    Median(peer), Median(ours) / Median(peer), row.target);
      }
    }
  }

 private:
  std::map<std::string, std::vector<double>> times;
};

}  // namespace

void ReportSpeed() {
  for (const Row& row : kRows) {
    // Wall time, because part of a controller's life passes on another thread, which the caller's
    // CPU time would miss.
    benchmark::RegisterBenchmark(row.work.c_str(), row.ours)->Threads(row.threads)->UseRealTime();
    benchmark::RegisterBenchmark(PeerName(row).c_str(), row.peer)
        ->Threads(row.threads)
        ->UseRealTime();
  }
  // Both sides do their one-time work before the run, so the last row times only repeated calls.
  if (EnsureTBBInitialized() != 0) {
    throw std::runtime_error("no pool");
  }
  PeerEnsure();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  DestroyTBBThreadPool();
}

#include <thread>

#include <benchmark/benchmark.h>

#include "benchmarks/reports.h"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }
  // Until a process has had a second thread, the C library takes short cuts that no host would get.
  std::thread([] {}).join();

  // First, while the layer's handle table has not grown and so is counted.
  ReportMemory();
  ReportSpeed();
}

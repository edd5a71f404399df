/*
 * Divides the heap growth from 1000 living controllers by their number, then ends them and watches
 * the total while others come and go singly.
 */
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "benchmarks/controller_life.h"
#include "benchmarks/reports.h"

namespace {

constexpr long kLivingControllers = 1000;
constexpr long kLives = 100'000;
constexpr long kLivesPerReading = 20'000;

// The whole process's, and so the module's, the layer's and the C library's for each thread.
long HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>(heap.uordblks + heap.hblkhd);
}

}  // namespace

void ReportMemory() {
  std::printf("Heap, in bytes\n");
  // Allocated before the first reading, so that its own storage is not counted.
  std::vector<iQoPelmorThreadController*> living(kLivingControllers);
  const long before = HeapInUse();
  std::ranges::generate(living, CreateIdleController);
  std::printf("  per living controller: %ld\n", (HeapInUse() - before) / kLivingControllers);
  std::ranges::for_each(living, ResumeJoinRelease);

  // Gives six readings, at 0, 20,000 and so on; the inclusive bound yields the one at 100,000.
  for (long lives = 0; lives <= kLives; ++lives) {
    if (lives % kLivesPerReading == 0) {
      std::printf("  in use after %6ld more lives: %ld\n", lives, HeapInUse());
    }
    ResumeJoinRelease(CreateIdleController());
  }
}

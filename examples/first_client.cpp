// Runs a piece of work on a thread of its own, and takes its result.

#include <cstdio>

#include <qopelmgr/qopelmgr.h>

struct Multiply : iQoPelmorRunnable {
  std::uint32_t Run(iQoPelmorThreadController*) override { return 6 * 7; }
};

int main() {
  Multiply work;  // Ours, and it must outlive the run.
  iQoPelmorThreadController* controller = QoPelmorCreateThreadController(&work, /*stackSize=*/0);
  if (controller == nullptr) {
    return 1;
  }
  controller->Resume();
  const std::uint32_t result = controller->Join(/*waitForStart=*/true);
  controller->Release();

  std::printf("The thread answered %u.\n", result);
  return result == 42 ? 0 : 1;
}

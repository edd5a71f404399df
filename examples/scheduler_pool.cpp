// Keeps oneTBB's workers alive between the parallel loops of short-lived threads.

#include <cstdio>

#include <qopelmgr/qopelmgr.h>

int main() {
  if (const std::uint32_t error = EnsureTBBInitialized()) {
    std::printf("There is no pool: error 0x%X.\n", error);
    return 1;
  }
  std::puts("The pool is up: parallel loops anywhere in the process keep their workers.");

  return DestroyTBBThreadPool() == 0 ? 0 : 1;
}

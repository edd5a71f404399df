/*
 * Makes controllers whose work is empty and takes them through a whole life, so that a benchmark
 * measures only the controller's own cost.
 */
#pragma once

#include <cstdint>
#include <stdexcept>

#include <qopelmgr/qopelmgr.h>

/// A controller that has nothing to do.
inline iQoPelmorThreadController* CreateIdleController() {
  // Static, since every run borrows it after this function has returned.
  static struct : iQoPelmorRunnable {
    std::uint32_t Run(iQoPelmorThreadController*) override { return 0; }
  } nothing;
  iQoPelmorThreadController* const controller = QoPelmorCreateThreadController(&nothing, 0);
  return controller != nullptr ? controller : throw std::runtime_error("no controller");
}

inline void ResumeJoinRelease(iQoPelmorThreadController* controller) {
  controller->Resume();
  if (controller->Join(/*waitForStart=*/true) != 0) {
    throw std::runtime_error("the run did not take place");
  }
  controller->Release();
}

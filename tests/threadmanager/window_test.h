#pragma once

#include "tests/support/module_test.h"

class WindowController : public ModuleTest {
 protected:
  /// Runs `work` on a window controller until its thread has gone, and answers that thread's id.
  DWORD RunWithWindow(const std::function<void(Controller*)>& work) {
    Task task([&](Controller* controller) {
      work(controller);
      return GetCurrentThreadId();
    });
    return RunToEnd(QoPelmorCreateWindowThreadController(&task, 0));
  }
};

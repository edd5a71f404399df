// Part of the layer's library, not of the module, which might be unmapped under a waiting exit.
#pragma GCC visibility push(default)
#include "platform/exit_hold.h"
#pragma GCC visibility pop

#include <atomic>

#include "platform/linux/futex.h"

namespace qo::platform {
namespace {

// A limit, because the exiting thread might own a lock that a holder needs, such as the loader's.
constexpr DWORD kLongestDelayMs = 5000;

FutexWord holds = 0;
std::atomic<bool> enabled = false;
std::atomic<bool> exiting = false;

struct DisableAtExit {
  ~DisableAtExit() {
    exiting = true;
    ExitHold::Disable();
  }
};

void EndHold() {
  --holds;
  WakeOne(&holds);
}

bool BeginHold() {
  // Counted before the look, as Disable looks only after its store: one of the two sees the other.
  ++holds;
  if (!enabled) {
    EndHold();
    return false;
  }
  return true;
}

}  // namespace

void ExitHold::Enable() {
  // The exit destroys this before every static object that was made earlier.
  static const DisableAtExit atExit;
  enabled = !exiting;
}

void ExitHold::Disable() {
  if (enabled.exchange(false)) {
    for (std::uint32_t left = holds; left != 0 && SleepWhileEqual(holds, left, kLongestDelayMs);) {
      left = holds;
    }
  }
}

ExitHold::ExitHold() : held(BeginHold()) {}

ExitHold::~ExitHold() {
  if (held) {
    EndHold();
  }
}

}  // namespace qo::platform

// Part of the layer's library, not of the module, which might be unmapped under a waiting exit.
#pragma GCC visibility push(default)
#include "platform/exit_hold.h"
#pragma GCC visibility pop

#include <chrono>
#include <shared_mutex>
#include <type_traits>

namespace qo::platform {
namespace {

// A limit, because the exiting thread might own a lock that a holder needs, such as the loader's.
constexpr std::chrono::seconds kLongestDelay{5};

// Holds share it. The exit takes it whole and never gives it back.
std::shared_timed_mutex exitLock;
static_assert(std::is_trivially_destructible_v<decltype(exitLock)>, "it is used after the exit");

struct AwaitHolds {
  ~AwaitHolds() {
    // The system clock, because the thread sanitizer does not know the steady clock's call.
    static_cast<void>(exitLock.try_lock_until(std::chrono::system_clock::now() + kLongestDelay));
  }
};

}  // namespace

// The exit destroys this before every static object that was made earlier.
void ExitHold::Enable() { static const AwaitHolds atExit; }

ExitHold::ExitHold() : held(exitLock.try_lock_shared()) {}

ExitHold::~ExitHold() {
  if (held) {
    exitLock.unlock_shared();
  }
}

}  // namespace qo::platform

#pragma once

#include <cstdint>

#include <qo/tal/osdep/event.h>

namespace qo::threadmanager {

enum class WaitResult : std::uint32_t { kSignalled = 0, kTimedOut = 1, kFailed = 2 };

/// Waits as Event::Wait does, but answers a failure. It can still raise std::bad_alloc, when the
/// wait fails and there is no memory to say so.
WaitResult WaitForEvent(tal::osdep::Event* event, std::uint32_t milliseconds);

}  // namespace qo::threadmanager

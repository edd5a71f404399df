#include "threadmanager/wait_for_event.h"

#include <qo/tal/exception/exception.h>

namespace qo::threadmanager {

WaitResult WaitForEvent(tal::osdep::Event* event, std::uint32_t milliseconds) {
  try {
    return event->Wait(milliseconds) ? WaitResult::kSignalled : WaitResult::kTimedOut;
  } catch (const tal::exception::Exception&) {
    return WaitResult::kFailed;
  }
}

}  // namespace qo::threadmanager

/*
 * Always held on Windows, where enabling and disabling do nothing.
 */
#include "platform/exit_hold.h"

namespace qo::platform {

void ExitHold::Enable() {}

void ExitHold::Disable() {}

ExitHold::ExitHold() : held(true) {}

ExitHold::~ExitHold() = default;

}  // namespace qo::platform

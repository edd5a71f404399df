#include "platform/at_unload.h"

#include <cstdlib>

namespace qo::platform {

// Each DLL has an exit list of its own.
void AtUnload(void (*function)()) { std::atexit(function); }

}  // namespace qo::platform

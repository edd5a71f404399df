/*
 * The version function runs inside oneTBB's library, so the text it answers leads the system to
 * the right module.
 */
#include "platform/pin_scheduler.h"

#include <tbb/version.h>

#include <qopelmgr/platform.h>

namespace qo::platform {

bool PinScheduler() {
  HMODULE library = nullptr;
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            TBB_runtime_version(), &library) != FALSE;
}

}  // namespace qo::platform

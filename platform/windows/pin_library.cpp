/*
 * One call finds the module that contains the address and pins it; the handle it yields is
 * dropped.
 */
#include "platform/pin_library.h"

#include <qopelmgr/platform.h>

namespace qo::platform {

bool PinLibraryContaining(const void* address) {
  HMODULE library = nullptr;
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                            static_cast<const char*>(address), &library) != FALSE;
}

}  // namespace qo::platform

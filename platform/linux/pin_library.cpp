#include "platform/pin_library.h"

#include <dlfcn.h>

namespace qo::platform {

bool PinLibraryContaining(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0) {
    return false;
  }
  void* const library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  // The mark stays when the reference goes.
  return library != nullptr && dlclose(library) == 0;
}

}  // namespace qo::platform

#include "platform/pin_scheduler.h"

#include <dlfcn.h>

#include <tbb/version.h>

namespace qo::platform {
namespace {

// Here oneTBB needs the pin even without a pool. Any controller's thread may be the one to unload
// it, and would unmap it under an exit that is running its static destructors just then.
[[gnu::constructor]] void PinAtLoad() { PinScheduler(); }

}  // namespace

bool PinScheduler() {
  Dl_info info{};
  if (dladdr(TBB_runtime_version(), &info) == 0) {
    return false;
  }
  void* const library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  // The mark stays when the reference goes.
  return library != nullptr && dlclose(library) == 0;
}

}  // namespace qo::platform

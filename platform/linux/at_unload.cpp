#include "platform/at_unload.h"

#include <array>
#include <cstddef>

#include "platform/linux/under_loader_lock.h"

namespace qo::platform {
namespace {

std::array<void (*)(), 8> functions;
std::size_t count = 0;

// The loader calls this, and keeps the module mapped meanwhile. The C library's exit list would
// not: a thread that frees the module could unmap it under the exit. That list would also run us
// before the destructors of a host that loaded us late, which may still want to call us.
[[gnu::destructor]] void CallFunctions() {
  const UnderLoaderLock mark;
  while (count != 0) {
    functions[--count]();
  }
}

}  // namespace

void AtUnload(void (*function)()) { functions.at(count++) = function; }

}  // namespace qo::platform

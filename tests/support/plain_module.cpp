// A small module for the tests of loading and unloading.

#define QOPELMGR_BUILDING  // Borrows the library's way of marking an export.
#include <qopelmgr/export.h>
#include <qopelmgr/platform.h>

namespace {

struct UnloadHook {
  ~UnloadHook() {
    if (function != nullptr) {
      function();
    }
  }

  void (*function)() = nullptr;
} unloadHook;

}  // namespace

QOPELMGR_API void CallAtUnload(void (*function)()) { unloadHook.function = function; }

QOPELMGR_API void LeaveFromInside(HMODULE self, DWORD exitCode) {
  FreeLibraryAndExitThread(self, exitCode);
}

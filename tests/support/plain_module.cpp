// A module with nothing in it but one export, for the tests of loading and unloading.

#define QOPELMGR_BUILDING  // Borrows the library's way of marking an export.
#include <qopelmgr/export.h>
#include <qopelmgr/platform.h>

QOPELMGR_API void LeaveFromInside(HMODULE self, DWORD exitCode) {
  FreeLibraryAndExitThread(self, exitCode);
}

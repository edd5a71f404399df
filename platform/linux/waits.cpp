/*
 * Turns handles into waitable objects and passes them to one shared wait, whose answer is the
 * index of the object that ended it. Bad arguments are reported as WAIT_FAILED before any waiting
 * starts.
 */
#include <array>

#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"
#include "platform/linux/futex.h"
#include "platform/linux/handle_table.h"

using namespace qo::platform;

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  const HandleUse use(handle);
  Waitable* const object = use.Object();
  if (object == nullptr) {
    return Fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
  }
  return Waitable::WaitForAny({&object, 1}, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitForAll,
                             DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS) {
    return Fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
  }
  if (waitForAll != FALSE) {
    return Fail(ERROR_NOT_SUPPORTED, WAIT_FAILED);
  }
  // The uses stay in scope until the wait has returned, since WaitForAny needs its caller to keep
  // the objects alive.
  std::array<HandleUse, MAXIMUM_WAIT_OBJECTS> uses;
  std::array<Waitable*, MAXIMUM_WAIT_OBJECTS> objects;
  for (DWORD index = 0; index < count; ++index) {
    uses[index] = HandleUse(handles[index]);
    objects[index] = uses[index].Object();
    if (objects[index] == nullptr) {
      return Fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
    }
  }
  return Waitable::WaitForAny({objects.data(), count}, milliseconds);
}

void Sleep(DWORD milliseconds) {
  // Nothing else holds the address of this local word, so it stays 0 for the whole sleep.
  const FutexWord neverChanges{0};
  SleepWhileEqual(neverChanges, 0, milliseconds);
}

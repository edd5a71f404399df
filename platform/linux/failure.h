#pragma once

#include <new>

#include <qopelmgr/platform.h>

namespace qo::platform {

/// Leaves `error` for GetLastError and answers the call's failure result.
template <class Result>
Result Fail(DWORD error, Result result) {
  SetLastError(error);
  return result;
}

/// Runs the body of a call that allocates. An exhausted heap gives null or 0 and no exception.
template <class Body>
auto FailIfOutOfMemory(Body body) -> decltype(body()) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY, decltype(body()){});
  }
}

}  // namespace qo::platform

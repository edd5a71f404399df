#include <qo/tal/osdep/event.h>

#include <qo/tal/osdep/win_error.h>

namespace qo::tal::osdep {
namespace {

// Clients can read the stamp, so it is fixed and does not follow this file's name and lines.
constexpr const char* kStampFile = R"(qo\tal\osdep\Event)";
constexpr std::int32_t kCreationLine = 25;
constexpr std::int32_t kWaitLine = 53;
constexpr std::int32_t kTimedWaitLine = 61;

[[noreturn]] void ThrowLastError(std::int32_t line) {
  // Not inside the throw: that may allocate first, which could overwrite the last error.
  const WinError error;
  throw exception::WithLocation(error, kStampFile, line);
}

}  // namespace

Event::Event(bool manualReset, bool signalled)
    : handle(CreateEventA(nullptr, manualReset, signalled, nullptr)) {
  if (handle == nullptr) {
    ThrowLastError(kCreationLine);
  }
}

Event::~Event() { CloseHandle(handle); }

void Event::Wait() {
  if (WaitForSingleObject(handle, INFINITE) == WAIT_FAILED) {
    ThrowLastError(kWaitLine);
  }
}

bool Event::Wait(std::uint32_t milliseconds) {
  const DWORD answer = WaitForSingleObject(handle, milliseconds);
  if (answer == WAIT_FAILED) {
    ThrowLastError(kTimedWaitLine);
  }
  return answer != WAIT_TIMEOUT;
}

}  // namespace qo::tal::osdep

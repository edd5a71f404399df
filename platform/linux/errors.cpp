/*
 * Keeps one last error code per thread and turns a fixed set of codes into text. Failing calls
 * store their code through Fail, which goes through SetLastError, so the caller must ask
 * GetLastError on the same thread. FormatMessageA looks a code up in the table and hands out a
 * heap copy, which the caller owns.
 */
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"

using qo::platform::Fail;

namespace {

// A call that succeeds, such as SetEvent, leaves the old code here, so it means something only
// after a failure.
thread_local DWORD lastError = ERROR_SUCCESS;

struct ErrorText {
  DWORD error;
  const char* text;
};

// Shaped as callers expect a system text: one sentence, a full stop and a line break.
constexpr auto kErrorTexts = std::to_array<ErrorText>({
    {ERROR_SUCCESS, "Nothing went wrong.\r\n"},
    {ERROR_ACCESS_DENIED, "The caller may not do this.\r\n"},
    {ERROR_INVALID_HANDLE, "The handle is closed or unknown.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, "There is no memory left.\r\n"},
    {ERROR_NOT_SUPPORTED, "This form of the call is not offered.\r\n"},
    {ERROR_INVALID_PARAMETER, "An argument is not valid.\r\n"},
    {ERROR_MOD_NOT_FOUND, "There is no such module.\r\n"},
    {ERROR_PROC_NOT_FOUND, "The module has no such export.\r\n"},
    {ERROR_MR_MID_NOT_FOUND, "There is no text for this error.\r\n"},
    {ERROR_CLASS_ALREADY_EXISTS, "The window class is registered already.\r\n"},
    {ERROR_CLASS_DOES_NOT_EXIST, "There is no such window class.\r\n"},
    {ERROR_CLASS_HAS_WINDOWS, "The window class is still in use.\r\n"},
});

}  // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }

DWORD FormatMessageA(DWORD flags, const void*, DWORD error, DWORD, char* buffer, DWORD, void*) {
  // Without the allocate flag `buffer` would be plain characters, not a `char**`. Further flags
  // are ignored: 0x1300 passes, 0x1000 alone is refused.
  constexpr DWORD kNeededFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM;
  if ((flags & kNeededFlags) != kNeededFlags) {
    return Fail(ERROR_NOT_SUPPORTED, DWORD{0});
  }
  const auto* const entry = std::ranges::find(kErrorTexts, error, &ErrorText::error);
  if (entry == kErrorTexts.end()) {
    return Fail(ERROR_MR_MID_NOT_FOUND, DWORD{0});
  }
  const std::size_t length = std::strlen(entry->text);
  auto* const text = static_cast<char*>(std::malloc(length + 1));
  if (text == nullptr) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY, DWORD{0});
  }
  // The copy includes the terminator but the answer does not: ERROR_SUCCESS allocates 22 bytes and
  // returns 21.
  std::memcpy(text, entry->text, length + 1);
  *reinterpret_cast<char**>(buffer) = text;
  return static_cast<DWORD>(length);
}

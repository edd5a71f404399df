/*
 * Turns a Windows error code into an exception with the system's text for it. The constructor
 * stores the code and fetches the text at once, while the library's own code is looked up in a
 * table when asked for.
 */
#include <qo/tal/osdep/win_error.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <qopelmgr/platform.h>

namespace qo::tal::osdep {
namespace {

struct Translation {
  std::uint32_t windowsError;
  std::int32_t libraryError;
};

// Several Windows errors may share one library code. An error without an entry gets the base
// class's 42.
constexpr auto kTranslations = std::to_array<Translation>({
    {ERROR_SUCCESS, 0},
    {ERROR_FILE_NOT_FOUND, 7},
    {ERROR_PATH_NOT_FOUND, 7},
    {ERROR_INVALID_DRIVE, 7},
    {ERROR_TOO_MANY_OPEN_FILES, 11},
    {ERROR_ACCESS_DENIED, static_cast<std::int32_t>(0x80070005)},
    {ERROR_INVALID_HANDLE, 1},
    {ERROR_INVALID_PARAMETER, 1},
    {ERROR_NOT_ENOUGH_MEMORY, 2},
    {ERROR_OUTOFMEMORY, 2},
    {ERROR_BAD_FORMAT, 23},
    {ERROR_CURRENT_DIRECTORY, 8},
    {ERROR_WRITE_PROTECT, 8},
    {ERROR_SHARING_VIOLATION, 8},
    {ERROR_LOCK_VIOLATION, 8},
    {ERROR_BAD_UNIT, 37},
    {ERROR_CRC, -508},
    {ERROR_HANDLE_EOF, 4},
    {ERROR_HANDLE_DISK_FULL, 9},
    {ERROR_FILE_EXISTS, -98},
});

// FormatMessageA takes the buffer it allocates from the local heap, so LocalFree has to release
// it.
struct FreeLocal {
  void operator()(char* text) const { LocalFree(text); }
};
using SystemText = std::unique_ptr<char, FreeLocal>;

/// Null when the system has no text for `error`.
SystemText SystemTextFor(DWORD error) {
  char* text = nullptr;
  // The system writes the address of a new buffer into `text`, hence the cast. Inserts are ignored
  // because no arguments are passed to fill them.
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  return SystemText(length != 0 ? text : nullptr);
}

}  // namespace

// Delegating reads the error before the base allocates its message, which could overwrite it.
WinError::WinError() : WinError(GetLastError()) {}

WinError::WinError(std::uint32_t lastError) {
  osErrorCode = lastError;
  const SystemText text = SystemTextFor(lastError);
  // Leaving here keeps the message as it was constructed. It also ensures that a line break found
  // below has a character before it.
  if (text == nullptr || *text == '\r') {
    return;
  }
  // "Access is denied.\r\n" becomes "Access is denied".
  if (char* const lineBreak = std::strchr(text.get(), '\r')) {
    lineBreak[-1] = '\0';  // The full stop goes with the line break.
  }
  message = CoTaskMemString(text.get());
}

std::int32_t WinError::GetErrorCode() const noexcept {
  const auto entry = std::ranges::find(kTranslations, osErrorCode, &Translation::windowsError);
  return entry != kTranslations.end() ? entry->libraryError : OSException::GetErrorCode();
}

}  // namespace qo::tal::osdep

#pragma once

#include <cstdint>

#include <qo/tal/osdep/os_exception.h>

namespace qo::tal::osdep {

/// The calling thread's last Windows error, as an exception.
class WinError : public OSException {
 public:
  /// Make it on the thread whose call failed, before anything else can replace the last error.
  ///
  /// The message is the first line of the system's text less its last character, which is usually
  /// a full stop. A text without a line break is taken whole; without a text it is "Unknown error".
  WinError();

  /// The Windows error in the library's own numbering, or 42 when that has no number for it.
  std::int32_t GetErrorCode() const noexcept override;

 private:
  explicit WinError(std::uint32_t lastError);
};

}  // namespace qo::tal::osdep

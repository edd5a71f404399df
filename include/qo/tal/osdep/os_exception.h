#pragma once

#include <cstdint>

#include <qo/tal/exception/exception.h>
#include <qo/tal/osdep/co_task_mem_string.h>

namespace qo::tal::osdep {

/// A refusal by the operating system. Making or copying one raises std::bad_alloc when there is no
/// memory for its message.
class OSException : public exception::Exception {
 public:
  /// The message, valid while this object lives.
  const char* what() const noexcept override;

  /// 42, the library's number for an error that it cannot name.
  std::int32_t GetErrorCode() const noexcept override;

  virtual std::uint32_t GetOSErrorCode() const noexcept;

  CoTaskMemString message{"Unknown error"};
  std::uint32_t osErrorCode = 0;
};

}  // namespace qo::tal::osdep

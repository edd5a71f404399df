#pragma once

#include <concepts>
#include <cstdint>
#include <exception>

namespace qo::tal::exception {

/// The base of the exceptions that leave the library. Clients catch the family by type, so its
/// names, its fields and the order of its virtual operations must not change.
///
/// A caught exception refers to the code and the texts of the module that threw it: keep that
/// module loaded for as long as the exception, or a copy of it, is in use.
class Exception : public std::exception {
 public:
  /// "unspecified exception".
  const char* what() const noexcept override;

  /// The failure in the library's own numbering; -1 here.
  virtual std::int32_t GetErrorCode() const noexcept;

  /// Where the exception was thrown. The text is not owned.
  std::int32_t line = 0;
  const char* file = nullptr;
};

/// Answers a copy of `exception` that says where it is thrown. `file` must outlive every copy.
template <std::derived_from<Exception> Kind>
Kind WithLocation(Kind exception, const char* file, std::int32_t line) {
  exception.file = file;
  exception.line = line;
  return exception;
}

}  // namespace qo::tal::exception

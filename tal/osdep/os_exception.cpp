/*
 * Answers with the stored message and system error code. The library's code is a fixed 42 unless a
 * derived class, such as WinError, translates it.
 */
#include <qo/tal/osdep/os_exception.h>

namespace qo::tal::osdep {
namespace {

constexpr std::int32_t kUnknownOSError = 42;

}  // namespace

const char* OSException::what() const noexcept { return message.c_str(); }

std::int32_t OSException::GetErrorCode() const noexcept { return kUnknownOSError; }

std::uint32_t OSException::GetOSErrorCode() const noexcept { return osErrorCode; }

}  // namespace qo::tal::osdep

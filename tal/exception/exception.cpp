/*
 * Gives the base exception fixed answers, a general text and -1, which derived classes override.
 */
#include <qo/tal/exception/exception.h>

namespace qo::tal::exception {
namespace {

constexpr std::int32_t kUnspecifiedError = -1;

}  // namespace

const char* Exception::what() const noexcept { return "unspecified exception"; }

std::int32_t Exception::GetErrorCode() const noexcept { return kUnspecifiedError; }

}  // namespace qo::tal::exception

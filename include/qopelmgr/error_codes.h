#pragma once

#include <cstdint>

/// The library's error codes. Inside the library they are thrown by value; an export turns them
/// into its result. GetWindow alone lets one out as an exception.
enum class KVLIBError_enum : std::int32_t {
  kOutOfMemory = static_cast<std::int32_t>(0xBFF60401),
  /// Also an event or a thread that the system refused, and a thread that ended without a result.
  kInvalidArgument = static_cast<std::int32_t>(0xBFF60569),
  /// The thread had not started in time, so its run is cancelled.
  kStartTimedOut = static_cast<std::int32_t>(0xBFF6041B),
  kNullController = static_cast<std::int32_t>(0xBFF6077B),
};

/// An error code as it appears in a 32-bit result.
constexpr std::uint32_t ToStatus(KVLIBError_enum error) {
  return static_cast<std::uint32_t>(error);
}

#pragma once

namespace qo::platform {

/// Keeps oneTBB's library loaded until the process ends, whoever releases it. Answers false when
/// the system refuses.
///
/// The library is found by the address of its version text. Its file name varies, and the address
/// of one of its functions may be that of a stub in our own module.
bool PinScheduler();

}  // namespace qo::platform

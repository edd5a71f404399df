#pragma once

namespace qo::platform {

/// Keeps the shared library that holds `address` loaded until the process ends, whoever releases
/// it. Answers false when the system refuses.
///
/// Pass the address of the library's data. A function's address may be that of a stub in the
/// caller's own module, which would then be the one pinned.
bool PinLibraryContaining(const void* address);

}  // namespace qo::platform

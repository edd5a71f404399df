#pragma once

#include <qopelmgr/platform.h>

namespace qo::platform {

/// An id for a thread that does not run yet. The kernel's id would make its creator wait for it.
DWORD NewThreadId();

/// Makes `id` the calling thread's. Other threads get theirs when they first ask.
void AdoptThreadId(DWORD id);

}  // namespace qo::platform

// The objects that exist from the module's load to its unload.
#pragma once

#include <optional>

#include <qo/tal/osdep/critical_section.h>
#include <qo/tal/osdep/read_write_lock.h>

namespace qo::threadmanager {

extern std::optional<tal::osdep::ReadWriteLock> NumCoresLock;

/// Serialises making and destroying the pool. Taken before a controller's lock, never after.
extern std::optional<tal::osdep::CriticalSection> TBBThreadPoolLock;

}  // namespace qo::threadmanager

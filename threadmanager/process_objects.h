// The objects that exist from the module's load to its unload.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <new>

#include <qo/tal/osdep/critical_section.h>
#include <qo/tal/osdep/read_write_lock.h>

namespace qo::threadmanager {

/// Static room for an object whose life is begun and ended by hand.
template <class T>
class ProcessObject {
 public:
  void Construct() { new (bytes.data()) T; }
  void Destroy() { std::destroy_at(&**this); }
  T& operator*() { return *std::launder(reinterpret_cast<T*>(bytes.data())); }

 private:
  alignas(T) std::array<std::byte, sizeof(T)> bytes{};
};

extern ProcessObject<tal::osdep::ReadWriteLock> NumCoresLock;

/// Serialises making and destroying the pool. Taken before a controller's lock, never after.
extern ProcessObject<tal::osdep::CriticalSection> TBBThreadPoolLock;

}  // namespace qo::threadmanager

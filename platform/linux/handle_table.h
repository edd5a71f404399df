#pragma once

#include <memory>

#include <qopelmgr/platform.h>

#include "platform/linux/waitable.h"

namespace qo::platform {

struct HandleSlot;

/// Opens a handle to `object`, which then lives until the handle is closed and its last
/// HandleUse has ended. Raises std::bad_alloc when the table cannot grow.
HANDLE OpenHandle(std::unique_ptr<Waitable> object);

/// Keeps the object behind a handle alive, even if the handle is closed meanwhile. Beginning and
/// ending a use takes no lock.
class HandleUse {
 public:
  HandleUse() = default;
  explicit HandleUse(HANDLE handle);

  /// Null when the handle was closed or unknown.
  Waitable* Object() const;

  /// Null also when the object is of another kind.
  template <class Kind>
  Kind* As() const {
    return dynamic_cast<Kind*>(Object());
  }

 private:
  struct EndUse {
    void operator()(HandleSlot* slot) const;
  };

  std::unique_ptr<HandleSlot, EndUse> slot;
};

}  // namespace qo::platform

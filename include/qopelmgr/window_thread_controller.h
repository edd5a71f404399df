#pragma once

#include <cstdint>

#include <qopelmgr/export.h>
#include <qopelmgr/platform.h>
#include <qopelmgr/thread_controller.h>

/// A controller that also keeps a window for its thread. Run may `static_cast` the controller that
/// it is given to this type.
class iQoPelmorWindowThreadController : public iQoPelmorThreadController {
 public:
  /// Answers the controller's window, a hidden and disabled pop-up, and first creates it if there
  /// is none or it has been destroyed. Its messages are the runnable's to dispatch.
  ///
  /// Call it from Run only. The window and its class are removed as the thread ends, which may be
  /// after Join has answered. A window made on another thread is not removed, and neither is the
  /// class of a window that the runnable destroyed.
  ///
  /// Answers null when the system refuses the window or cannot find the library; the next call
  /// tries again. An exhausted heap raises KVLIBError_enum::kOutOfMemory, which the runnable must
  /// catch.
  virtual HWND GetWindow() = 0;

 protected:
  ~iQoPelmorWindowThreadController() = default;
};

/// As QoPelmorCreateThreadController, failures included.
QOPELMGR_API iQoPelmorWindowThreadController* QoPelmorCreateWindowThreadController(
    iQoPelmorRunnable* runnable, std::uint32_t stackSize);

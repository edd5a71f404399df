#pragma once

#include <cstdint>
#include <memory>

#include <qopelmgr/error_codes.h>
#include <qopelmgr/thread_controller.h>

namespace qo::threadmanager {

struct ReleaseController {
  void operator()(iQoPelmorThreadController* controller) const { controller->Release(); }
};

/// Owns one of a controller's references.
template <class Controller>
using ControllerRef = std::unique_ptr<Controller, ReleaseController>;

/// Makes a controller and its suspended thread, each with a reference. Raises what the constructor
/// raises, and kInvalidArgument when there can be no thread.
template <class Controller, class... Arguments>
ControllerRef<Controller> StartController(std::uint32_t stackSize, Arguments... arguments) {
  ControllerRef<Controller> controller(new Controller(arguments...));
  if (!controller->Start(stackSize)) {
    throw KVLIBError_enum::kInvalidArgument;
  }
  controller->AddRef();  // The thread's. It is suspended, so it cannot release it too early.
  return controller;
}

/// StartController for an export: the reference goes to the caller, and an error code gives null.
template <class Controller, class... Arguments>
Controller* CreateController(std::uint32_t stackSize, Arguments... arguments) {
  try {
    return StartController<Controller>(stackSize, arguments...).release();
  } catch (KVLIBError_enum) {
    return nullptr;
  }
}

}  // namespace qo::threadmanager

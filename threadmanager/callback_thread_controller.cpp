#include <qopelmgr/error_codes.h>
#include <qopelmgr/thread_controller.h>

#include "threadmanager/controller_factory.h"
#include "threadmanager/thread_controller_impl.h"

using namespace qo::threadmanager;

namespace {

class CallbackRunnable final : public iQoPelmorRunnable {
 public:
  CallbackRunnable(QoPelmorThreadCallback function, void* argument)
      : callback(function), userData(argument) {}

  std::uint32_t Run(iQoPelmorThreadController* controller) override {
    return callback(userData, controller);
  }

 private:
  const QoPelmorThreadCallback callback;
  void* const userData;
};

/// Carries its runnable inside itself, and so allocates no more than a plain controller.
class CallbackThreadController final : public ThreadControllerImpl<iQoPelmorThreadController> {
 public:
  // The base only stores the address, so the runnable need not be built yet.
  CallbackThreadController(QoPelmorThreadCallback callback, void* userData)
      : ThreadControllerImpl(&callbackRunnable), callbackRunnable(callback, userData) {
    if (callback == nullptr) {
      throw KVLIBError_enum::kInvalidArgument;
    }
  }

  std::uint32_t GetThreadData(ThreadData* data) override {
    const std::uint32_t status = ThreadControllerImpl::GetThreadData(data);
    if (status == 0) {
      data->runnable = nullptr;  // The caller gave us none, and ours is not for it to use.
    }
    return status;
  }

 private:
  CallbackRunnable callbackRunnable;
};

}  // namespace

iQoPelmorThreadController* QoPelmorCreateThreadController_C(QoPelmorThreadCallback callback,
                                                            void* userData,
                                                            std::uint32_t stackSize) {
  return CreateController<CallbackThreadController>(stackSize, callback, userData);
}

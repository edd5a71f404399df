/*
 * Offers a controller's operations as plain functions that accept a null controller. Counts and
 * questions then answer 0, while Join and GetThreadData answer kNullController. Truth values cross
 * as 32-bit integers: any non-zero value counts as true going in, and only 0 or 1 comes out.
 */
#include <qopelmgr/flat_controller.h>

#include <qopelmgr/error_codes.h>

std::uint32_t iQoPelmorThreadController_AddRef(iQoPelmorThreadController* controller) {
  return controller != nullptr ? controller->AddRef() : 0;
}

// So 0 means either a null controller or that the last reference has gone.
std::uint32_t iQoPelmorThreadController_Release(iQoPelmorThreadController* controller) {
  return controller != nullptr ? controller->Release() : 0;
}

std::uint32_t iQoPelmorThreadController_Join(iQoPelmorThreadController* controller,
                                             std::int32_t waitForStart) {
  return controller != nullptr ? controller->Join(waitForStart != 0)
                               : ToStatus(KVLIBError_enum::kNullController);
}

std::uint32_t iQoPelmorThreadController_GetThreadData(iQoPelmorThreadController* controller,
                                                      QoPelmorThreadData* data) {
  if (controller == nullptr) {
    return ToStatus(KVLIBError_enum::kNullController);
  }
  // Checked here because the controller is handed `whole`, and so cannot notice a null `data`.
  if (data == nullptr) {
    return ToStatus(KVLIBError_enum::kInvalidArgument);
  }
  // The caller's record is shorter than the one that the operation fills.
  ThreadData whole{};
  const std::uint32_t status = controller->GetThreadData(&whole);
  // Copied whatever the status, so a failure that fills nothing leaves zeros.
  data->threadId = whole.threadId;
  data->threadHandle = whole.threadHandle;
  return status;
}

std::int32_t iQoPelmorThreadController_HasThreadStarted(iQoPelmorThreadController* controller) {
  return controller != nullptr && controller->HasThreadStarted() ? 1 : 0;
}

std::int32_t iQoPelmorThreadController_HasThreadExited(iQoPelmorThreadController* controller) {
  return controller != nullptr && controller->HasThreadExited() ? 1 : 0;
}

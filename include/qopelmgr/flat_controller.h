// A controller's operations as plain functions, for a controller of any kind. Each blocks, answers
// and raises as its operation does. Resume and GetWindow have no such form.
#pragma once

#include <cstdint>

#include <qopelmgr/export.h>
#include <qopelmgr/platform.h>
#include <qopelmgr/thread_controller.h>

/// ThreadData without the runnable.
struct QoPelmorThreadData {
  std::uint32_t threadId;
  HANDLE threadHandle;
};

/// A null controller gives 0.
QOPELMGR_API std::uint32_t iQoPelmorThreadController_AddRef(iQoPelmorThreadController* controller);

/// A null controller gives 0.
QOPELMGR_API std::uint32_t iQoPelmorThreadController_Release(iQoPelmorThreadController* controller);

/// Any `waitForStart` but 0 means true. A null controller gives kNullController.
QOPELMGR_API std::uint32_t iQoPelmorThreadController_Join(iQoPelmorThreadController* controller,
                                                          std::int32_t waitForStart);

/// A null controller gives kNullController and writes nothing; failing that, a null record gives
/// kInvalidArgument.
QOPELMGR_API std::uint32_t iQoPelmorThreadController_GetThreadData(
    iQoPelmorThreadController* controller, QoPelmorThreadData* data);

/// Answers 1 or 0. A null controller gives 0.
QOPELMGR_API std::int32_t iQoPelmorThreadController_HasThreadStarted(
    iQoPelmorThreadController* controller);

/// Answers 1 or 0. A null controller gives 0.
QOPELMGR_API std::int32_t iQoPelmorThreadController_HasThreadExited(
    iQoPelmorThreadController* controller);

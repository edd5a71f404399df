/*
 * Creates events as objects in the handle table and signals them through a HandleUse, which keeps
 * an event alive if its handle is closed meanwhile.
 */
#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"
#include "platform/linux/handle_table.h"

using namespace qo::platform;

namespace {

/// A kind of its own, so that SetEvent cannot signal a thread.
class Event final : public Waitable {
 public:
  using Waitable::Waitable;
};

}  // namespace

HANDLE CreateEventA(void*, BOOL manualReset, BOOL signalled, const char* name) {
  if (name != nullptr) {
    return Fail(ERROR_NOT_SUPPORTED, nullptr);
  }
  return FailIfOutOfMemory([&] {
    return OpenHandle(std::make_unique<Event>(manualReset != FALSE, signalled != FALSE));
  });
}

BOOL SetEvent(HANDLE event) {
  const HandleUse use(event);
  // Null for a closed handle and for a thread's handle alike, so both give ERROR_INVALID_HANDLE.
  auto* const object = use.As<Event>();
  if (object == nullptr) {
    return Fail(ERROR_INVALID_HANDLE, FALSE);
  }
  object->Signal();
  return TRUE;
}

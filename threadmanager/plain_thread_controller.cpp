/*
 * Makes a controller whose suspended thread will run the caller's runnable, or gives null if the
 * runnable is null or no thread starts.
 */
#include <qopelmgr/thread_controller.h>

#include "threadmanager/controller_factory.h"
#include "threadmanager/thread_controller_impl.h"

using namespace qo::threadmanager;

iQoPelmorThreadController* QoPelmorCreateThreadController(iQoPelmorRunnable* runnable,
                                                          std::uint32_t stackSize) {
  return CreateController<ThreadControllerImpl<iQoPelmorThreadController>>(stackSize, runnable);
}

#include "threadmanager/process_objects.h"

#include "platform/at_unload.h"
#include "platform/exit_hold.h"

namespace qo::threadmanager {

constinit ProcessObject<tal::osdep::ReadWriteLock> NumCoresLock;
constinit ProcessObject<tal::osdep::CriticalSection> TBBThreadPoolLock;

namespace {

void TermNumCoresLock() { NumCoresLock.Destroy(); }

void InitNumCoresLock() {
  NumCoresLock.Construct();
  platform::AtUnload(TermNumCoresLock);
}

void TermTBBThreadPoolLock() { TBBThreadPoolLock.Destroy(); }

void InitTBBThreadPoolLock() {
  TBBThreadPoolLock.Construct();
  platform::AtUnload(TermTBBThreadPoolLock);
}

// One initialiser, so that the order does not depend on the linker's. Nothing catches what it
// raises: the module is of no use without its two locks.
const struct Load {
  Load() {
    InitNumCoresLock();
    InitTBBThreadPoolLock();
    platform::AtUnload(platform::ExitHold::Disable);
  }
} load;

}  // namespace
}  // namespace qo::threadmanager

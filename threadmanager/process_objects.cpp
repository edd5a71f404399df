#include "threadmanager/process_objects.h"

#include "platform/at_unload.h"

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

// One initialiser for both, so that their order does not depend on the linker's.
const struct Load {
  Load() {
    InitNumCoresLock();
    InitTBBThreadPoolLock();
  }
} load;

}  // namespace
}  // namespace qo::threadmanager

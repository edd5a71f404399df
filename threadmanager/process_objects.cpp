#include "threadmanager/process_objects.h"

namespace qo::threadmanager {

constinit std::optional<tal::osdep::ReadWriteLock> NumCoresLock;
constinit std::optional<tal::osdep::CriticalSection> TBBThreadPoolLock;

namespace {

void InitNumCoresLock() { NumCoresLock.emplace(); }
void TermNumCoresLock() { NumCoresLock.reset(); }

void InitTBBThreadPoolLock() { TBBThreadPoolLock.emplace(); }
void TermTBBThreadPoolLock() { TBBThreadPoolLock.reset(); }

/// Calls `Init` at load and, if that succeeded, `Term` at unload.
template <void (*Init)(), void (*Term)()>
struct WhileLoaded {
  WhileLoaded() { Init(); }
  ~WhileLoaded() { Term(); }
};

// In one file, because only there does the language fix their order.
const WhileLoaded<InitNumCoresLock, TermNumCoresLock> numCoresLockLife;
const WhileLoaded<InitTBBThreadPoolLock, TermTBBThreadPoolLock> poolLockLife;

}  // namespace
}  // namespace qo::threadmanager

// Guards a setting of the client's own with the process-wide lock.

#include <cstdio>

#include <qopelmgr/qopelmgr.h>

static int coresToUse = 1;

static void SetCores(int cores) {
  LockNumCoresGuard guard;
  LockNumCoresForWrite(&guard);
  coresToUse = cores;
  guard.lock->UnlockWrite();
}

static int GetCores() {
  LockNumCoresGuard guard;
  LockNumCoresForDuration(&guard);
  const int cores = coresToUse;
  guard.lock->UnlockRead();
  return cores;
}

int main() {
  SetCores(4);
  std::printf("Under the lock, the core count is %d.\n", GetCores());
}

#pragma once

#include <mutex>
#include <span>

#include <qopelmgr/platform.h>

namespace qo::platform {

/// What a handle stands for: something that is signalled or not, and that threads can wait for.
/// Each object has a lock and a queue of its own, so unrelated objects never hold each other up.
class Waitable {
 public:
  Waitable(bool manualReset, bool signalled) : manualReset(manualReset), signalled(signalled) {}
  virtual ~Waitable() = default;

  /// Releases every waiter of a manual-reset object, or the oldest one of an auto-reset object.
  void Signal();
  bool IsSignalled();

  /// Answers the lowest index that is signalled, or WAIT_TIMEOUT. Only that object is reset. The
  /// caller keeps the objects alive, and passes no more than MAXIMUM_WAIT_OBJECTS.
  static DWORD WaitForAny(std::span<Waitable* const> objects, DWORD milliseconds);

 private:
  struct Waiter;

  void Enqueue(Waiter& waiter);
  void Dequeue(Waiter& waiter);
  bool Release(Waiter& waiter);

  std::mutex mutex;
  const bool manualReset;
  bool signalled;
  Waiter* oldestWaiter = nullptr;
};

}  // namespace qo::platform

#pragma once

#include <cstdint>

#include <qopelmgr/error_codes.h>
#include <qopelmgr/export.h>
#include <qopelmgr/platform.h>

class iQoPelmorThreadController;

/// The work for a controller's thread. The caller owns it, and keeps it alive until the run is
/// over: until Join has answered with its result or HasThreadExited with true.
class iQoPelmorRunnable {
 public:
  /// Called at most once, on the controller's thread, with the pointer that the factory returned.
  /// The answer becomes the result of Join and the thread's exit code.
  ///
  /// It must not join its own controller, which would wait for ever. Nothing catches an exception
  /// that leaves it, so that ends the process.
  virtual std::uint32_t Run(iQoPelmorThreadController* controller) = 0;

 protected:
  ~iQoPelmorRunnable() = default;
};

/// A plain function in place of a runnable, under the same rules.
using QoPelmorThreadCallback = std::uint32_t (*)(void* userData,
                                                 iQoPelmorThreadController* controller);

struct ThreadData {
  std::uint32_t threadId;
  /// The controller's own handle: do not close it, nor use it after your last Release.
  HANDLE threadHandle;
  /// Null for a controller made from a callback.
  iQoPelmorRunnable* runnable;
};

/// One thread that runs one runnable. Any thread that holds a reference may call any operation,
/// and must keep the library loaded while it does. The order of the operations must not change.
class iQoPelmorThreadController {
 public:
  /// Answers the new count, which includes the thread's own reference until the thread ends.
  virtual std::uint32_t AddRef() = 0;

  /// Answers the new count; at 0 the controller is gone. It neither waits for the thread nor
  /// stops it.
  virtual std::uint32_t Release() = 0;

  /// Waits for the run to end and answers its result, as often as it is asked.
  ///
  /// A thread that has not started yet gets three seconds if `waitForStart` is set, and none
  /// otherwise, so `Join(false)` right after Resume is a race. After that the answer is
  /// kStartTimedOut and the run is cancelled: the runnable is never called. The thread must still
  /// be resumed in order to end, and a Join after that answers 0.
  ///
  /// A wait for the start that fails counts as one that timed out, or raises std::bad_alloc when
  /// memory is short as well. The answer is kInvalidArgument when the wait for the end fails, or
  /// when the thread ended without returning from Run.
  virtual std::uint32_t Join(bool waitForStart) = 0;

  /// Answers 0, or kInvalidArgument for a null record.
  virtual std::uint32_t GetThreadData(ThreadData* data) = 0;

  /// Waits up to a second for the thread to start, and cancels nothing. A failed wait answers
  /// false, or raises std::bad_alloc when memory is short as well.
  virtual bool HasThreadStarted() = 0;

  /// Never blocks. True as soon as the run is over, which is a moment before the thread has gone,
  /// and also when the system cannot tell.
  virtual bool HasThreadExited() = 0;

  /// Lets the thread start. Answers its previous suspend count: 1 the first time, 0 after that,
  /// and 0xFFFFFFFF when the system refuses.
  ///
  /// A controller that is never resumed is never freed, and keeps the library loaded for good.
  /// To abandon one, call `Join(false)`, Resume and Release.
  virtual std::uint32_t Resume() = 0;

 protected:
  ~iQoPelmorThreadController() = default;
};

/// Makes a controller whose thread is suspended, with one reference for the caller. The thread
/// keeps the library loaded until it ends. `stackSize` is an initial size; 0 takes the default.
///
/// Answers null for a null runnable, an exhausted heap, a thread or finished event that the system
/// refuses, or a library whose file has been renamed. A refused started event raises
/// qo::tal::osdep::WinError instead, or std::bad_alloc when memory is short as well. No failure
/// leaves anything behind.
///
/// Neither create nor wait for a controller while a module is being loaded or unloaded on the
/// calling thread: the loader's lock is held then, and the controller's thread needs it.
QOPELMGR_API iQoPelmorThreadController* QoPelmorCreateThreadController(iQoPelmorRunnable* runnable,
                                                                       std::uint32_t stackSize);

/// The same for a callback, which must not be null. `userData` stays the caller's, and is only
/// handed on.
QOPELMGR_API iQoPelmorThreadController* QoPelmorCreateThreadController_C(
    QoPelmorThreadCallback callback, void* userData, std::uint32_t stackSize);

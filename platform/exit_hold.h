#pragma once

namespace qo::platform {

/// Lets a thread of ours call into another library without the process's exit destroying that
/// library's static objects under it.
///
/// Windows ends all other threads before it destroys them, so there this does nothing. Linux lets
/// the threads run on, so there an exit waits, for a few seconds at most, until no hold is left.
class ExitHold {
 public:
  /// Call it before starting a thread that takes holds. The first call decides which libraries are
  /// covered: those loaded by then, for as long as they stay loaded.
  static void Enable();

  /// Refuses new holds and waits for the others. The exit does this by itself, but too late if
  /// Enable was first called before `main`, so the module also does it as it goes.
  static void Disable();

  ExitHold();
  ~ExitHold();

  ExitHold(const ExitHold&) = delete;
  ExitHold& operator=(const ExitHold&) = delete;

  /// The exit had begun already, and the other library must be left alone.
  bool IsTooLate() const { return !held; }

 private:
  const bool held;
};

}  // namespace qo::platform

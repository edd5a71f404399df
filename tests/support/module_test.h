#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <qopelmgr/qopelmgr.h>

#include "tests/support/leak_checked_test.h"
#include "tests/support/loaded_module.h"
#include "tests/support/waiting.h"

// Spelt out here, so that a wrong value in the public header fails a test.
inline constexpr std::uint32_t kOutOfMemory = 0xBFF60401;
inline constexpr std::uint32_t kInvalidArgument = 0xBFF60569;
inline constexpr std::uint32_t kStartTimedOut = 0xBFF6041B;
inline constexpr std::uint32_t kNullController = 0xBFF6077B;

inline constexpr const char* kModuleName = "qopelmgr.dll";

using Controller = iQoPelmorThreadController;

/// A runnable made of a lambda.
class Task final : public iQoPelmorRunnable {
 public:
  explicit Task(std::function<std::uint32_t(Controller*)> work) : work(std::move(work)) {}
  explicit Task(std::uint32_t result) : work([=](Controller*) { return result; }) {}

  std::uint32_t Run(Controller* controller) override {
    ++runs;
    return work(controller);
  }

  int runs = 0;

 private:
  std::function<std::uint32_t(Controller*)> work;
};

inline ThreadData DataOf(Controller* controller) {
  ThreadData data{};
  EXPECT_EQ(controller->GetThreadData(&data), 0u);
  return data;
}

/// Waits until the thread itself has gone, which is later than Join does. Answers its exit code.
inline DWORD AwaitThreadEnd(Controller* controller) {
  return AwaitExitCode(DataOf(controller).threadHandle);
}

/// Lets the thread run to its end, releases the last reference, and answers the exit code.
inline DWORD RunToEnd(Controller* controller) {
  controller->Resume();
  const DWORD exitCode = AwaitThreadEnd(controller);
  EXPECT_EQ(controller->Release(), 0u);
  return exitCode;
}

inline HWND WindowOf(Controller* controller) {
  return static_cast<iQoPelmorWindowThreadController*>(controller)->GetWindow();
}

/// Loads the built library for one test, and offers its exports under their own names. A test
/// that leaves a module reference behind fails, because the library must be gone afterwards.
class ModuleTest : public LeakCheckedTest {
 protected:
  ~ModuleTest() override { ExpectUnload(); }

  void ExpectUnload() {
    module.Free();
    // Not while a thread of the library lives: on Linux a look holds the module for a moment.
    EXPECT_TRUE(Eventually([&] { return ExtraThreads() <= 0; }));
    EXPECT_FALSE(IsLoaded(kModuleName));
  }

  /// The name that the window class of the given thread must have.
  std::string ClassNameFor(DWORD threadId) const {
    char name[64];
    std::snprintf(name, sizeof name, "QoPelmorWindowThreadWindow:%016llX:%u",
                  reinterpret_cast<unsigned long long>(module.Handle()), unsigned{threadId});
    return name;
  }

  bool HasClassFor(DWORD threadId) const {
    WNDCLASSA record{};
    return GetClassInfoA(module.Handle(), ClassNameFor(threadId).c_str(), &record) != FALSE;
  }

  /// Answers whether there was such a class.
  bool RemoveClassFor(DWORD threadId) const {
    return UnregisterClassA(ClassNameFor(threadId).c_str(), module.Handle()) != FALSE;
  }

  LoadedModule module{QOPELMGR_PATH};

#define EXPORT(name) decltype(&::name) const name = module.Find<decltype(::name)>(#name)
  EXPORT(QoPelmorCreateThreadController);
  EXPORT(QoPelmorCreateThreadController_C);
  EXPORT(QoPelmorCreateWindowThreadController);
  EXPORT(iQoPelmorThreadController_AddRef);
  EXPORT(iQoPelmorThreadController_Release);
  EXPORT(iQoPelmorThreadController_Join);
  EXPORT(iQoPelmorThreadController_GetThreadData);
  EXPORT(iQoPelmorThreadController_HasThreadStarted);
  EXPORT(iQoPelmorThreadController_HasThreadExited);
  EXPORT(EnsureTBBInitialized);
  EXPORT(DestroyTBBThreadPool);
  EXPORT(LockNumCoresForDuration);
  EXPORT(LockNumCoresForWrite);
#undef EXPORT
};

#pragma once

#include <functional>
#include <new>
#include <set>
#include <string>

#include "tests/faults/interposed_calls.h"
#include "tests/faults/interposed_heap.h"
#include "tests/support/module_test.h"

/// Also fails a test after which the module or the layer still holds a block.
class FaultTest : public ModuleTest {
 protected:
  FaultTest() {
    // The layer keeps the slots of its handle table for reuse, so let it have them first.
    CloseHandle(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    InterposedHeap::Watch(reinterpret_cast<void*>(EnsureTBBInitialized),
                          reinterpret_cast<void*>(GetLastError));
    StopRefusing();
  }

  ~FaultTest() override {
    StopRefusing();
    ExpectUnload();
    EXPECT_EQ(InterposedHeap::LiveBlocks(), 0);
  }

  static void StopRefusing() {
    calls = {};
    heap = {};
    beforeScheduler = nullptr;
    systemText = nullptr;
  }

  /// What a call gave, in words: its own, or those for the exception that it raised.
  static std::string Outcome(const std::function<std::string()>& call) {
    try {
      return call();
    } catch (const qo::tal::osdep::WinError& error) {
      return "WinError " + std::to_string(error.GetOSErrorCode()) + " at line " +
             std::to_string(error.line);
    } catch (const std::bad_alloc&) {
      return "bad_alloc";
    } catch (KVLIBError_enum error) {
      return "raised " + Words(ToStatus(error));
    }
  }

  static std::string Words(std::uint32_t status) {
    return status == kOutOfMemory       ? "out of memory"
           : status == kInvalidArgument ? "invalid argument"
                                        : std::to_string(status);
  }

  using Outcomes = std::set<std::string>;

  /// Refuses the first call that `attempt` makes, then the second, and so on until it needs no
  /// more. Answers the outcomes of the refused attempts; the last attempt must give "done".
  static Outcomes RefuseEachInTurn(Refusal& refusal, const std::function<std::string()>& attempt) {
    Outcomes outcomes;
    for (int nth = 1;; ++nth) {
      refusal.Only(nth);
      const std::string outcome = Outcome(attempt);
      if (!refusal.HasStruck()) {
        EXPECT_EQ(outcome, "done");
        refusal.Never();
        return outcomes;
      }
      outcomes.insert(outcome);
    }
  }
};

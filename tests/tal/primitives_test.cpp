#include <cstdint>
#include <limits>
#include <utility>

#include <qo/tal/osdep/atomic_int32.h>
#include <qo/tal/osdep/event.h>
#include <qo/tal/osdep/win_error.h>

#include "tests/support/leak_checked_test.h"

using namespace qo::tal::osdep;

namespace {

using Primitives = LeakCheckedTest;

TEST_F(Primitives, OnlyAManualResetEventStaysSignalled) {
  for (const bool manualReset : {false, true}) {
    Event event(manualReset, /*signalled=*/false);
    EXPECT_FALSE(event.Wait(0));
    event.Set();
    event.Set();
    EXPECT_TRUE(event.Wait(INFINITE));
    EXPECT_EQ(event.Wait(0), manualReset);
  }
  EXPECT_TRUE(Event(/*manualReset=*/false, /*signalled=*/true).Wait(0));
}

TEST_F(Primitives, FailedTimedWaitRaisesAStampedError) {
  Event event(/*manualReset=*/true, /*signalled=*/false);
  CloseHandle(std::exchange(event.handle, nullptr));
  try {
    event.Wait(0);
    FAIL();
  } catch (const WinError& error) {
    EXPECT_EQ(error.GetOSErrorCode(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(error.line, 61);
  }
}

TEST_F(Primitives, CounterWrapsAround) {
  using Limits = std::numeric_limits<std::int32_t>;
  AtomicInt32 counter(Limits::max());
  EXPECT_EQ(counter.Increment(), Limits::min());
  EXPECT_EQ(counter.Decrement(), Limits::max());
}

}  // namespace

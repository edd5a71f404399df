#include "tests/support/leak_checked_test.h"

#include "tests/support/census.h"
#include "tests/support/waiting.h"

namespace {

// Runtimes set up threads and handles of their own along with the first thread and the first
// exception. Count from inside that thread: even once joined, it can linger in the system's list.
int CountLastingThreads() {
  SCOPED_TRACE("On Windows, the first trace starts a thread of GoogleTest's.");
  int count = 0;
  OnThreads(1, [&](int) {
    EXPECT_ANY_THROW(throw 0);
    count = CountThreads() - 1;
  });
  EXPECT_TRUE(Eventually([&] { return CountThreads() <= count; }));
  return CountThreads();
}

}  // namespace

LeakCheckedTest::LeakCheckedTest()
    : threadsBefore(CountLastingThreads()), handlesBefore(CountHandles()) {}

LeakCheckedTest::~LeakCheckedTest() {
  EXPECT_TRUE(Eventually([&] { return ExtraThreads() <= 0; })) << ExtraThreads() << " threads left";
  EXPECT_EQ(CountHandles(), handlesBefore);
}

int LeakCheckedTest::ExtraThreads() const { return CountThreads() - threadsBefore; }

bool LeakCheckedTest::ComesToExtraThreads(int count) const {
  return Eventually([&] { return ExtraThreads() == count; });
}

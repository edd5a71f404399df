#include <utility>
#include <vector>

#include "tests/faults/fault_test.h"

using namespace qo::tal::osdep;

namespace {

using SupportFaults = FaultTest;

TEST_F(SupportFaults, SystemTextIsCutBeforeItsFirstLineBreak) {
  const std::pair<const char*, const char*> cases[] = {
      {"One sentence.\r\n", "One sentence"}, {"First line\r\nSecond line.\r\n", "First lin"},
      {"No line break.", "No line break."},  {".\r\n", ""},
      {"\r\nLate start.", "Unknown error"},
  };
  for (const auto& [text, message] : cases) {
    systemText = text;
    EXPECT_STREQ(WinError().what(), message);
  }
}

TEST_F(SupportFaults, LastErrorIsTakenBeforeAnAllocationCanClearIt) {
  SetLastError(ERROR_CRC);
  EXPECT_EQ(WinError().GetOSErrorCode(), ERROR_CRC);
}

TEST_F(SupportFaults, RefusedAssignmentLeavesTheStringAsItWas) {
  CoTaskMemString text("short");
  calls.taskRealloc.Only(1);
  EXPECT_THROW(text = CoTaskMemString("much longer"), std::bad_alloc);
  EXPECT_STREQ(text.c_str(), "short");
  EXPECT_TRUE(text.end == text.begin + 5 && text.capacityEnd == text.end);
}

// Outside the fixture, since the handle table keeps what it grows by.
TEST(LayerFaults, HandleTableThatCannotGrowFailsTheCallAndRecovers) {
  InterposedHeap::Watch(nullptr, reinterpret_cast<void*>(GetLastError));
  std::vector<HANDLE> events;
  // An event's first allocation is the event, so a second one is the table's.
  do {
    heap.layer.Only(2);
    events.push_back(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  } while (!heap.layer.HasStruck());
  EXPECT_EQ(events.back(), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);

  events.back() = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  for (HANDLE event : events) {
    EXPECT_TRUE(CloseHandle(event));
  }
}

}  // namespace

// What only a real window system can show.

#include "tests/threadmanager/window_test.h"

namespace {

// The style is compared whole, so a stray WS_VISIBLE fails too: 0x88000000 is WS_POPUP
// (0x80000000) plus WS_DISABLED (0x08000000).
TEST_F(WindowController, WindowIsAHiddenDisabledPopUpOfItsThread) {
  RunWithWindow([&](Controller* controller) {
    HWND window = WindowOf(controller);
    // The system adds WS_CLIPSIBLINGS to every top-level window.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE) & ~WS_CLIPSIBLINGS), 0x88000000);
    EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), 0);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindowTextLengthA(window), 0);
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), GetCurrentThreadId());

    // Starts at ones, so that a failed GetWindowRect cannot pass for an empty rectangle.
    RECT place{1, 1, 1, 1};
    GetWindowRect(window, &place);
    EXPECT_TRUE(place.left == 0 && place.top == 0 && place.right == 0 && place.bottom == 0);
  });
}

TEST_F(WindowController, ClassRecordIsBareButForTheArrowAndTheDefaultProcedure) {
  RunWithWindow([&](Controller* controller) {
    char name[128] = "";
    GetClassNameA(WindowOf(controller), name, sizeof name);
    EXPECT_EQ(name, ClassNameFor(GetCurrentThreadId()));

    WNDCLASSA record{};
    // A failed ASSERT leaves only this lambda, so the thread still ends in the normal way.
    ASSERT_TRUE(GetClassInfoA(module.Handle(), name, &record));
    EXPECT_TRUE(record.style == 0 && record.cbClsExtra == 0 && record.cbWndExtra == 0);
    EXPECT_EQ(record.lpfnWndProc, &DefWindowProcA);
    EXPECT_EQ(record.hInstance, module.Handle());
    // With a null module LoadCursorA gives the shared system cursor, so the handles can be
    // compared.
    EXPECT_EQ(record.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(record.hIcon, nullptr);
    EXPECT_EQ(record.hbrBackground, nullptr);
    // EXPECT_STREQ tells null from "", so a null menu name would fail.
    EXPECT_STREQ(record.lpszMenuName, "");
  });
}

}  // namespace

#include <qopelmgr/platform.h>

#include "tests/support/loaded_module.h"
#include "tests/support/platform_thread.h"

namespace {

class PlatformWindows : public testing::Test {
 protected:
  static constexpr const char* kClass = "TestClass";

  ~PlatformWindows() override { UnregisterClassA(kClass, module.Handle()); }

  bool Register() {
    WNDCLASSA record{};
    record.lpfnWndProc = DefWindowProcA;
    record.hInstance = module.Handle();
    record.lpszClassName = kClass;
    return RegisterClassA(&record) != 0;
  }

  HWND Create() {
    return CreateWindowExA(0, kClass, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           module.Handle(), nullptr);
  }

  LoadedModule module{PLAIN_MODULE_PATH};
};

TEST_F(PlatformWindows, ClassIsKnownByModuleAndName) {
  EXPECT_EQ(Create(), nullptr);
  ASSERT_TRUE(Register());
  EXPECT_FALSE(Register());

  const LoadedModule other(QOPELMGR_PATH);
  WNDCLASSA record{};
  EXPECT_FALSE(GetClassInfoA(other.Handle(), kClass, &record));
  EXPECT_FALSE(GetClassInfoA(module.Handle(), "OtherClass", &record));
  EXPECT_TRUE(GetClassInfoA(module.Handle(), kClass, &record));
  EXPECT_EQ(record.hInstance, module.Handle());
}

TEST_F(PlatformWindows, WindowHoldsItsClassAndObeysOnlyItsThread) {
  ASSERT_TRUE(Register());
  HWND window = Create();
  EXPECT_FALSE(UnregisterClassA(kClass, module.Handle()));
  OnThreads(1, [&](int) { EXPECT_FALSE(DestroyWindow(window)); });
  EXPECT_TRUE(DestroyWindow(window));

  HWND next = Create();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(DestroyWindow(next));
  EXPECT_TRUE(UnregisterClassA(kClass, module.Handle()));
  EXPECT_FALSE(UnregisterClassA(kClass, module.Handle()));
}

TEST_F(PlatformWindows, WindowGoesWithItsThreadWhoeverStartedThat) {
  ASSERT_TRUE(Register());
  HWND window = nullptr;
  const auto create = [&](auto...) {
    window = Create();
    EXPECT_TRUE(IsWindow(window));
    return 0u;
  };
  PlatformThread(create).Finish();
  EXPECT_FALSE(IsWindow(window));
  OnThreads(1, create);
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace

#include <qopelmgr/window_thread_controller.h>

#include <iomanip>
#include <locale>
#include <ostream>
#include <string>

#include <boost/format.hpp>

#include <qopelmgr/error_codes.h>

#include "threadmanager/controller_factory.h"
#include "threadmanager/thread_controller_impl.h"

using namespace qo::threadmanager;

namespace {

constexpr int kPointerDigits = 16;

/// A number in a class name, filled with zeros up to `digits`. Standard libraries disagree on how
/// to write a pointer, so the module's handle goes in as one of these.
struct NameField {
  std::uint64_t value;
  int digits;
};

std::ostream& operator<<(std::ostream& stream, const NameField& field) {
  // Otherwise the stream would swallow an exhausted heap, and the name would come out short.
  stream.exceptions(std::ios::badbit);
  return stream << std::setfill('0') << std::setw(field.digits) << field.value;
}

void RegisterClassIfMissing(HMODULE module, const char* className) {
  WNDCLASSA registered{};
  if (GetClassInfoA(module, className, &registered) != FALSE) {
    return;
  }
  WNDCLASSA record{};
  record.lpfnWndProc = DefWindowProcA;
  record.hInstance = module;
  // In a build that defines UNICODE the id is a wide pointer.
  record.hCursor = LoadCursorA(nullptr, reinterpret_cast<const char*>(IDC_ARROW));
  record.lpszMenuName = "";
  record.lpszClassName = className;
  RegisterClassA(&record);  // A refusal shows when the window is created.
}

class WindowThreadController final : public ThreadControllerImpl<iQoPelmorWindowThreadController> {
 public:
  using ThreadControllerImpl::ThreadControllerImpl;

  HWND GetWindow() override {
    if (IsWindow(window) != FALSE) {
      return window;
    }
    HMODULE module = GetModuleHandleA(kModuleName);
    if (module == nullptr) {
      return nullptr;  // The system would take a null module for the host's own.
    }
    const std::string className = GetWindowClassName(module);
    RegisterClassIfMissing(module, className.c_str());
    window = CreateWindowExA(0, className.c_str(), nullptr, WS_POPUP | WS_DISABLED, 0, 0, 0, 0,
                             nullptr, nullptr, module, nullptr);
    return window;
  }

 private:
  void OnThreadEnd() override {
    if (IsWindow(window) == FALSE) {
      return;
    }
    DestroyWindow(window);
    HMODULE module = GetModuleHandleA(kModuleName);
    if (module == nullptr) {
      return;
    }
    try {
      UnregisterClassA(GetWindowClassName(module).c_str(), module);
    } catch (KVLIBError_enum) {
      // No memory for the name. Leaving the class registered beats ending the host's process.
    }
  }

  /// The calling thread's class: with one each, no thread unregisters a class under another.
  static std::string GetWindowClassName(HMODULE module) {
    // The host's global locale might group the digits.
    boost::format name("QoPelmorWindowThreadWindow:%X:%d", std::locale::classic());
    name % NameField{reinterpret_cast<std::uintptr_t>(module), kPointerDigits};
    name % NameField{GetCurrentThreadId(), 1};
    return name.str();
  }

  HWND window = nullptr;
};

}  // namespace

iQoPelmorWindowThreadController* QoPelmorCreateWindowThreadController(iQoPelmorRunnable* runnable,
                                                                      std::uint32_t stackSize) {
  return CreateController<WindowThreadController>(stackSize, runnable);
}

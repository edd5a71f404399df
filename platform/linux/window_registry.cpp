/*
 * Keeps window classes and windows as plain records in one registry, which is reached through
 * WithRegistry and its lock. A class is found by module and name together, a window by its handle.
 * Each window points to its class and carries the id of the thread that created it. That thread
 * alone may destroy it, and whatever it leaves goes when it ends, so CreateWindowExA arms the
 * clean-up before it enters a window.
 */
#include "platform/linux/window_registry.h"

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"
#include "platform/linux/never_destroyed.h"
#include "platform/linux/thread_end_hook.h"

using namespace qo::platform;

namespace {

// Classes are found by name alone, so an atom need only tell success from failure.
constexpr ATOM kRegistered = 1;

// The strings are the registry's own copies. `record` still holds the pointers that the
// registering caller passed, so the texts must be read from the copies.
struct WindowClass {
  WNDCLASSA record;
  std::string name;
  std::string menuName;
};

// `windowClass` points into the registry's list. It stays valid because list elements never move
// and UnregisterClassA refuses to erase a class that a window still uses.
struct Window {
  const WindowClass* windowClass;
  DWORD threadId;
};

struct Registry {
  // A null name matches nothing and gives end(), like a class that was never registered. The
  // caller must hold the lock.
  std::list<WindowClass>::iterator FindClass(HINSTANCE module, const char* name) {
    return std::find_if(classes.begin(), classes.end(), [&](const WindowClass& candidate) {
      return candidate.record.hInstance == module && name != nullptr && candidate.name == name;
    });
  }

  std::mutex mutex;
  std::list<WindowClass> classes;
  std::map<HWND, Window> windows;
  std::uintptr_t latestHandle = 0;  // Only grows, so no handle is handed out twice.
};

/// Runs `body` on the registry, under its lock.
template <class Body>
auto WithRegistry(Body body) {
  // The mutex is not recursive, so `body` must not call anything that enters the registry again.
  auto& registry = NeverDestroyed<Registry>();
  const std::lock_guard lock(registry.mutex);
  return FailIfOutOfMemory([&] { return body(registry); });
}

// Spares all other threads the registry's lock as they end.
thread_local bool mayOwnWindows = false;

// The hook is made once, by the first thread to get here, and armed anew for each thread that
// creates a window. If arming fails the flag stays set, which costs that thread no more than one
// needless search.
bool ArrangeCleanUpAtThreadEnd() {
  static const ThreadEndHook hook([](void*) { DestroyWindowsOfThisThread(); });
  mayOwnWindows = true;
  return hook.Arm(&mayOwnWindows);
}

}  // namespace

void qo::platform::DestroyWindowsOfThisThread() {
  // Clearing the flag first lets a second call on the same thread return without the lock.
  // Creating another window sets it again.
  if (std::exchange(mayOwnWindows, false)) {
    WithRegistry([self = GetCurrentThreadId()](Registry& registry) {
      return std::erase_if(registry.windows,
                           [&](const auto& entry) { return entry.second.threadId == self; });
    });
  }
}

ATOM RegisterClassA(const WNDCLASSA* record) {
  if (record == nullptr || record->lpszClassName == nullptr) {
    return Fail(ERROR_INVALID_PARAMETER, ATOM{0});
  }
  return WithRegistry([&](Registry& registry) {
    if (registry.FindClass(record->hInstance, record->lpszClassName) != registry.classes.end()) {
      return Fail(ERROR_CLASS_ALREADY_EXISTS, ATOM{0});
    }
    // Both texts are copied before the list is touched, so running out of memory here leaves no
    // half-made class behind.
    std::string name = record->lpszClassName;
    std::string menuName = record->lpszMenuName != nullptr ? record->lpszMenuName : "";
    registry.classes.push_back({*record, std::move(name), std::move(menuName)});
    return kRegistered;
  });
}

BOOL GetClassInfoA(HINSTANCE module, const char* className, WNDCLASSA* record) {
  return WithRegistry([&](Registry& registry) {
    const auto found = registry.FindClass(module, className);
    if (found == registry.classes.end()) {
      return Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    }
    // The texts that the class was registered with may be gone by now.
    *record = found->record;
    record->lpszClassName = className;
    if (record->lpszMenuName != nullptr) {
      // This pointer is used after the lock is gone, and holds until the class is unregistered. A
      // class without a menu name keeps its null.
      record->lpszMenuName = found->menuName.c_str();
    }
    return TRUE;
  });
}

BOOL UnregisterClassA(const char* className, HINSTANCE module) {
  return WithRegistry([&](Registry& registry) {
    const auto found = registry.FindClass(module, className);
    if (found == registry.classes.end()) {
      return Fail(ERROR_CLASS_DOES_NOT_EXIST, FALSE);
    }
    // Comparing addresses tells apart classes that share a name but belong to different modules.
    if (std::any_of(registry.windows.begin(), registry.windows.end(),
                    [&](const auto& entry) { return entry.second.windowClass == &*found; })) {
      return Fail(ERROR_CLASS_HAS_WINDOWS, FALSE);
    }
    registry.classes.erase(found);
    return TRUE;
  });
}

HWND CreateWindowExA(DWORD, const char* className, const char*, DWORD, int, int, int, int, HWND,
                     HANDLE, HINSTANCE module, void*) {
  if (!ArrangeCleanUpAtThreadEnd()) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY, nullptr);
  }
  return WithRegistry([&](Registry& registry) -> HWND {
    const auto found = registry.FindClass(module, className);
    if (found == registry.classes.end()) {
      return Fail(ERROR_CLASS_DOES_NOT_EXIST, nullptr);
    }
    // Counting up before use makes the first handle 1, since 0 would be the null that reports
    // failure.
    const auto window = reinterpret_cast<HWND>(++registry.latestHandle);
    registry.windows.emplace(window, Window{&*found, GetCurrentThreadId()});
    return window;
  });
}

BOOL DestroyWindow(HWND window) {
  return WithRegistry([&](Registry& registry) {
    const auto found = registry.windows.find(window);
    if (found == registry.windows.end()) {
      return Fail(ERROR_INVALID_HANDLE, FALSE);
    }
    if (found->second.threadId != GetCurrentThreadId()) {
      return Fail(ERROR_ACCESS_DENIED, FALSE);
    }
    registry.windows.erase(found);
    return TRUE;
  });
}

BOOL IsWindow(HWND window) {
  return WithRegistry([&](Registry& registry) {
    return registry.windows.contains(window) ? TRUE : Fail(ERROR_INVALID_HANDLE, FALSE);
  });
}

// Nothing is ever drawn, so a cursor's id can serve as its handle.
HCURSOR LoadCursorA(HINSTANCE module, const char* id) {
  // A null module asks for one of the system's own cursors, the only kind served.
  if (module != nullptr) {
    return Fail(ERROR_NOT_SUPPORTED, nullptr);
  }
  return reinterpret_cast<HCURSOR>(const_cast<char*>(id));
}

LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM) { return 0; }

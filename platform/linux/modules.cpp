#include <dlfcn.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include <qopelmgr/platform.h>

#include "platform/linux/failure.h"
#include "platform/linux/never_destroyed.h"
#include "platform/linux/under_loader_lock.h"

using namespace qo::platform;

namespace {

/// Which of the loader's references LoadLibraryA has handed out. The loader itself would crash on
/// a handle that it does not know.
///
/// The lock is never held across a call to the loader: that runs modules' initialisers under a
/// lock of its own, and they may call the layer.
class Ledger {
 public:
  void Add(HMODULE module) {
    const std::lock_guard lock(mutex);
    ++references[module];
  }

  bool Remove(HMODULE module) {
    const std::lock_guard lock(mutex);
    const auto entry = references.find(module);
    if (entry == references.end()) {
      return false;
    }
    if (--entry->second == 0) {
      references.erase(entry);
    }
    return true;
  }

  bool Contains(HMODULE module) {
    const std::lock_guard lock(mutex);
    return references.contains(module);
  }

 private:
  std::mutex mutex;
  std::map<HMODULE, std::size_t> references;
};

struct CloseModule {
  void operator()(HMODULE module) const {
    const UnderLoaderLock mark;
    dlclose(module);
  }
};
using LoaderReference = std::unique_ptr<OpaqueModule, CloseModule>;

// The loader matches a bare file name against the libraries it has before it searches any folder.
LoaderReference Open(const char* name, int flags) {
  if (name == nullptr) {
    return Fail(ERROR_NOT_SUPPORTED, nullptr);
  }
  constexpr std::string_view kExtension = ".dll";
  std::array<char, NAME_MAX + 1> fileName{};
  if (const std::string_view given = name; given.ends_with(kExtension)) {
    const auto stemLength = static_cast<int>(given.size() - kExtension.size());
    std::snprintf(fileName.data(), fileName.size(), "lib%.*s.so", stemLength, name);
    name = fileName.data();
  }
  const UnderLoaderLock mark;
  errno = 0;
  LoaderReference module(static_cast<HMODULE>(dlopen(name, RTLD_NOW | flags)));
  if (module == nullptr) {
    SetLastError(errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_MOD_NOT_FOUND);
  }
  return module;
}

}  // namespace

HMODULE LoadLibraryA(const char* name) {
  return FailIfOutOfMemory([&] {
    LoaderReference module = Open(name, RTLD_LOCAL);
    if (module != nullptr) {
      NeverDestroyed<Ledger>().Add(module.get());
    }
    return module.release();
  });
}

BOOL FreeLibrary(HMODULE module) {
  if (!NeverDestroyed<Ledger>().Remove(module)) {
    return Fail(ERROR_INVALID_HANDLE, FALSE);
  }
  CloseModule()(module);
  return TRUE;
}

HMODULE GetModuleHandleA(const char* name) {
  // The loader has no way to look without taking a reference, so we hold one for a moment.
  const LoaderReference reference = Open(name, RTLD_NOLOAD);
  HMODULE module = reference.get();
  return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (!NeverDestroyed<Ledger>().Contains(module)) {
    return Fail(ERROR_INVALID_HANDLE, nullptr);
  }
  void* const address = dlsym(module, name);
  return address != nullptr ? reinterpret_cast<FARPROC>(address)
                            : Fail(ERROR_PROC_NOT_FOUND, nullptr);
}

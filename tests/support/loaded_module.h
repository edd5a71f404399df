#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include <qopelmgr/platform.h>

/// One reference on a module that the test program does not link.
class LoadedModule {
 public:
  explicit LoadedModule(const char* path) : module(LoadLibraryA(path)) {
    if (module == nullptr) {
      throw std::runtime_error(std::string("cannot load ") + path);
    }
  }
  LoadedModule(const LoadedModule&) = delete;
  ~LoadedModule() { Free(); }

  HMODULE Handle() const { return module; }

  void Free() {
    if (module != nullptr) {
      FreeLibrary(std::exchange(module, nullptr));
    }
  }

  template <class Function>
  Function* Find(const char* name) const {
    // By way of the one function type that may be cast to any other without a warning.
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
  }

 private:
  HMODULE module;
};

inline bool IsLoaded(const char* moduleName) { return GetModuleHandleA(moduleName) != nullptr; }

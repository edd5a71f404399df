#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace qo::platform {

/// The process's one `T`. It is never destroyed, because Linux lets other threads run on, and call
/// the layer, while the process exits.
template <class T>
T& NeverDestroyed() {
  alignas(T) static std::array<std::byte, sizeof(T)> storage;
  static T* const object = new (storage.data()) T;
  return *object;
}

}  // namespace qo::platform

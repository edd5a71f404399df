#pragma once

namespace qo::platform {

/// Has `function` called when the module is unloaded, or at the process's exit after the host's own
/// static objects have gone. The latest runs first. Only a static initialiser may call this.
///
/// The module uses it in place of static objects with destructors, which on Linux go too early.
void AtUnload(void (*function)());

}  // namespace qo::platform

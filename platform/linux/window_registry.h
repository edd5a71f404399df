#pragma once

namespace qo::platform {

/// Destroys the windows that the calling thread has left. It happens by itself as the thread
/// exits; the layer's own threads call it earlier, before their handle is signalled.
void DestroyWindowsOfThisThread();

}  // namespace qo::platform

// What the process holds at this moment. Each platform has its own way of finding out.
#pragma once

int CountThreads();

/// On Linux, all of the layer's. On Windows, the kinds that a controller has, threads and
/// manual-reset events: the system and the compiler's runtime open others at will and keep them.
int CountHandles();

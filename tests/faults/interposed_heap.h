// The test program's own malloc and operator new, which watch the module and the platform layer.
#pragma once

#include "tests/faults/refusal.h"

struct InterposedHeap {
  /// Starts watching the two libraries that hold these addresses.
  static void Watch(void* inModule, void* inLayer);

  /// The blocks that the two have allocated since then and not freed.
  static int LiveBlocks();

  Refusal module;
  Refusal layer;
};

extern InterposedHeap heap;

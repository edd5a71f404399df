// The pool keeps oneTBB's task scheduler alive on a keeper thread, so that its workers outlive the
// threads that give them work. Any thread may call both functions, in any order. The calls are not
// counted: one DestroyTBBThreadPool ends the pool for everybody.
//
// Both can wait for a thread that needs the loader's lock. Call neither while a module is being
// loaded or unloaded on the calling thread, that is, from its DllMain or its static objects.
#pragma once

#include <cstdint>

#include <qopelmgr/error_codes.h>
#include <qopelmgr/export.h>

/// Makes the pool unless it exists, and answers 0. It does not wait for the scheduler to come up,
/// nor learn whether it did. The pool keeps this library loaded, and from the first pool on oneTBB
/// stays loaded until the process ends.
///
/// Answers kOutOfMemory for an exhausted heap, and kInvalidArgument when the system refuses the
/// keeper's thread, its finished event or the hold on either library. Any other refused event
/// raises qo::tal::osdep::WinError, or std::bad_alloc when memory is short as well. A failure
/// leaves no pool, and the next call tries again.
QOPELMGR_API std::uint32_t EnsureTBBInitialized();

/// Ends the pool if there is one, and answers 0. It waits for a keeper that is busy starting the
/// scheduler, but may return before the keeper and the scheduler's workers have gone.
QOPELMGR_API std::uint32_t DestroyTBBThreadPool();

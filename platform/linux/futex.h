// Blocking on a 32-bit word, which every wait of the layer comes down to.
#pragma once

#include <atomic>
#include <cstdint>

#include <qopelmgr/platform.h>

namespace qo::platform {

using FutexWord = std::atomic<std::uint32_t>;

/// Watches `word` for some microseconds, and answers whether it stopped being `value`. That is
/// cheaper than sleeping and being woken when the change is about to come.
bool SpinWhileEqual(const FutexWord& word, std::uint32_t value);

/// Sleeps until `word` is no longer `value`, and answers false if the time ran out first. Signals
/// neither end the wait nor lengthen it.
bool SleepWhileEqual(const FutexWord& word, std::uint32_t value, DWORD milliseconds = INFINITE);

/// Wakes one thread that sleeps on `word`. Only the address is used, so the word may be gone.
void WakeOne(const FutexWord* word);

}  // namespace qo::platform

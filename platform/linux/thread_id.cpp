/*
 * Numbers threads from one shared counter and keeps each thread's id in a thread_local, set by
 * AdoptThreadId or on the first request.
 */
#include "platform/linux/thread_id.h"

#include <atomic>

namespace qo::platform {
namespace {

constexpr DWORD kNoId = 0;

std::atomic<DWORD> latestId = kNoId;
thread_local DWORD ownId = kNoId;

}  // namespace

DWORD NewThreadId() {
  const DWORD id = latestId.fetch_add(1, std::memory_order_relaxed) + 1;
  // After 0xFFFFFFFF the counter wraps to 0, which marks a missing id, so it draws again.
  return id != kNoId ? id : latestId.fetch_add(1, std::memory_order_relaxed) + 1;
}

void AdoptThreadId(DWORD id) { ownId = id; }

}  // namespace qo::platform

using namespace qo::platform;

DWORD GetCurrentThreadId() {
  if (ownId == kNoId) {
    ownId = NewThreadId();
  }
  return ownId;
}

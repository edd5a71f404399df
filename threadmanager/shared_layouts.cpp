// Client modules are compiled against these layouts, and may be older than this library.

#include <cstddef>
#include <exception>
#include <type_traits>

#include <qopelmgr/qopelmgr.h>

using qo::tal::exception::Exception;
using namespace qo::tal::osdep;

static_assert(std::is_same_v<std::underlying_type_t<KVLIBError_enum>, std::int32_t>);

// Room for one 64-bit vtable pointer and no data. A virtual destructor would take up vtable slots
// that clients do not expect.
template <class Interface>
constexpr bool kIsBareInterface = sizeof(Interface) == 8 &&
                                  !std::has_virtual_destructor_v<Interface>;
static_assert(kIsBareInterface<iQoPelmorRunnable>);
static_assert(kIsBareInterface<iQoPelmorThreadController>);
static_assert(kIsBareInterface<iQoPelmorWindowThreadController>);

// The id fills 4 bytes and 4 of padding follow, which puts the handle at 8.
static_assert(offsetof(ThreadData, threadId) == 0 && sizeof(ThreadData::threadId) == 4);
static_assert(offsetof(ThreadData, threadHandle) == 8);
static_assert(offsetof(ThreadData, runnable) == 16);
static_assert(sizeof(ThreadData) == 24);

// Matches the start of ThreadData but stops before `runnable`: filling it as a ThreadData would
// write 8 bytes past its end.
static_assert(offsetof(QoPelmorThreadData, threadId) == 0);
static_assert(offsetof(QoPelmorThreadData, threadHandle) == 8);
static_assert(sizeof(QoPelmorThreadData) == 16);

static_assert(offsetof(LockNumCoresGuard, locked) == 0 && sizeof(LockNumCoresGuard::locked) == 1);
static_assert(offsetof(LockNumCoresGuard, lock) == 8);
static_assert(sizeof(LockNumCoresGuard) == 16);

static_assert(sizeof(Event) == 8 && sizeof(CriticalSection) == 8 && sizeof(AtomicInt32) == 4);
// Lock-free, so the value needs no lock kept elsewhere that two modules might not share.
static_assert(decltype(AtomicInt32::value)::is_always_lock_free);
static_assert(offsetof(ReadWriteLock, readersDrained) == 0);
static_assert(offsetof(ReadWriteLock, readers) == 8);
static_assert(offsetof(ReadWriteLock, writerLock) == 16);
// The count at 24 is followed by padding up to 32, as the 8-byte members require.
static_assert(offsetof(ReadWriteLock, writers) == 24);
static_assert(sizeof(ReadWriteLock) == 32);

static_assert(offsetof(CoTaskMemString, begin) == 0);
static_assert(offsetof(CoTaskMemString, end) == 8);
static_assert(offsetof(CoTaskMemString, capacityEnd) == 16);
static_assert(sizeof(CoTaskMemString) == 24);

// The size of the standard base differs between compiler families.
constexpr std::size_t kBase = sizeof(std::exception);
// Offsets count from the base: where kBase is 8, `line` is at 8, `file` at 16, `message` at 24 and
// `osErrorCode` at 48, 56 bytes in all.
static_assert(offsetof(Exception, line) == kBase);
static_assert(offsetof(Exception, file) == kBase + 8);
static_assert(offsetof(OSException, message) == kBase + 16);
static_assert(offsetof(OSException, osErrorCode) == kBase + 40);
// WinError must add no data of its own to OSException.
static_assert(sizeof(OSException) == kBase + 48 && sizeof(WinError) == sizeof(OSException));

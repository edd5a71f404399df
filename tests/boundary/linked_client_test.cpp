// A client that links the library, and sees only its public headers.

#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include <qopelmgr/qopelmgr.h>

using qo::tal::exception::Exception;
using qo::tal::osdep::OSException;
using qo::tal::osdep::WinError;

namespace {

/// Calls a virtual operation by its place in the table, as a client built long ago would.
template <class Result, class... Arguments>
Result CallSlot(const void* object, int slot, Arguments... arguments) {
  using Operation = Result (*)(const void*, Arguments...);
  // The object begins with a pointer to its table of operations. The chosen entry gets the object
  // as its first argument, in the place of `this`.
  return (*static_cast<Operation* const*>(object))[slot](object, arguments...);
}

/// Breaks the core-count lock's event, so that the library throws when it must wait for a reader.
class ThrownByTheLibrary : public testing::Test {
 protected:
  // The read lock taken here is what makes LockNumCoresForWrite wait. With the event's handle gone
  // that wait fails with ERROR_INVALID_HANDLE.
  ThrownByTheLibrary() {
    LockNumCoresForDuration(&reader);
    CloseHandle(std::exchange(reader.lock->readersDrained.handle, nullptr));
  }

  ~ThrownByTheLibrary() override {
    // The event has to exist again before the reader unlocks, which may signal it.
    reader.lock->readersDrained.handle = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    reader.lock->UnlockRead();
  }

  // `Caught` may be a reference or a value type. A value type copies just its own part of the
  // exception. An exception that the handler does not match leaves the function and fails the
  // test.
  template <class Caught, class Check>
  void ExpectCaughtAs(Check check) {
    try {
      LockNumCoresForWrite(&writer);
      ADD_FAILURE() << "nothing was thrown";
    } catch (Caught caught) {
      check(caught);
    }
  }

  LockNumCoresGuard reader;
  LockNumCoresGuard writer;
};

// 53 is the fixed stamp of a wait without a time limit, not a place in a source file.
void ExpectStamp(const Exception& error) {
  EXPECT_STREQ(error.file, "qo\\tal\\osdep\\Event");
  EXPECT_EQ(error.line, 53);
}

void ExpectMessage(const std::exception& error) {
  // WinError's default constructor reads the last error, so this yields the system's text for the
  // same code, whatever its language.
  SetLastError(ERROR_INVALID_HANDLE);
  EXPECT_STREQ(error.what(), WinError().what());
}

void ExpectWholeError(const Exception& error) {
  ExpectStamp(error);
  ExpectMessage(error);
  EXPECT_EQ(error.GetErrorCode(), 1);
  // The cast throws if the object is no longer a WinError, so it also checks that catching by a
  // base reference keeps the whole object.
  EXPECT_EQ(dynamic_cast<const WinError&>(error).GetOSErrorCode(), 6u);
}

TEST_F(ThrownByTheLibrary, IsCaughtByReferenceAsEachOfItsTypes) {
  ExpectCaughtAs<const WinError&>(ExpectWholeError);
  ExpectCaughtAs<const OSException&>(ExpectWholeError);
  ExpectCaughtAs<const Exception&>(ExpectWholeError);
  ExpectCaughtAs<const std::exception&>(ExpectMessage);
}

// Copying into a base type cuts the derived part off. As an OSException the library code changes
// from 1 to 42, while the text and the system's 6 stay. As an Exception only the stamp is left,
// and the code is -1.
TEST_F(ThrownByTheLibrary, IsCaughtByValueAsEachOfItsTypes) {
  ExpectCaughtAs<WinError>(ExpectWholeError);
  ExpectCaughtAs<OSException>([](const OSException& error) {
    ExpectStamp(error);
    ExpectMessage(error);
    EXPECT_EQ(error.GetErrorCode(), 42);
    EXPECT_EQ(error.GetOSErrorCode(), 6u);
  });
  ExpectCaughtAs<Exception>([](const Exception& error) {
    ExpectStamp(error);
    EXPECT_STREQ(error.what(), "unspecified exception");
    EXPECT_EQ(error.GetErrorCode(), -1);
  });
  ExpectCaughtAs<std::exception>(
      [](const std::exception& error) { EXPECT_STREQ(error.what(), std::exception().what()); });
}

TEST_F(ThrownByTheLibrary, KeepsItsSlotOrder) {
  // How many slots a destructor takes depends on the C++ ABI, so the others are counted from
  // behind it.
  constexpr int kAfterDestructor = DESTRUCTOR_SLOTS;
  ExpectCaughtAs<const WinError&>([](const WinError& error) {
    // This compares addresses, not characters: both calls must answer the same stored text.
    EXPECT_EQ(CallSlot<const char*>(&error, kAfterDestructor), error.what());
    EXPECT_EQ(CallSlot<std::int32_t>(&error, kAfterDestructor + 1), 1);
    EXPECT_EQ(CallSlot<std::uint32_t>(&error, kAfterDestructor + 2), 6u);
  });
}

TEST_F(ThrownByTheLibrary, LeavesTheGuardUntouchedAndTheLockUsable) {
  EXPECT_THROW(LockNumCoresForWrite(&writer), WinError);
  EXPECT_TRUE(writer.locked == 0 && writer.lock == nullptr);
  // A writer count left above 0 would keep the LockRead below looping for ever, so the test stops
  // here instead.
  ASSERT_EQ(reader.lock->writers.Get(), 0);

  reader.lock->UnlockRead();
  // With no reader left, the writer need not wait for the broken event. Another thread takes the
  // lock because a critical section lets its owner in again, so on this thread a writer's lock
  // that was never left would go unnoticed.
  std::thread([&] {
    LockNumCoresForWrite(&writer);
    writer.lock->UnlockWrite();
  }).join();
  // The fixture's destructor gives up a read lock, so one must be held again.
  reader.lock->LockRead();
}

TEST(LinkedClient, ControllerKeepsItsSlotOrder) {
  enum { kAddRef, kRelease, kJoin, kGetThreadData, kStarted, kExited, kResume, kGetWindow };
  struct : iQoPelmorRunnable {
    std::uint32_t Run(iQoPelmorThreadController* controller) override {
      EXPECT_TRUE(CallSlot<bool>(controller, kStarted));
      EXPECT_FALSE(CallSlot<bool>(controller, kExited));
      EXPECT_TRUE(IsWindow(CallSlot<HWND>(controller, kGetWindow)));
      return 7;
    }
  } runnable;

  const void* const controller = QoPelmorCreateWindowThreadController(&runnable, 0);
  // A new controller has two references, so adding one answers 3 and releasing it answers 2.
  EXPECT_EQ(CallSlot<std::uint32_t>(controller, kAddRef), 3u);
  EXPECT_EQ(CallSlot<std::uint32_t>(controller, kRelease), 2u);
  ThreadData data{};
  EXPECT_EQ(CallSlot<std::uint32_t>(controller, kGetThreadData, &data), 0u);
  EXPECT_EQ(CallSlot<std::uint32_t>(controller, kResume), 1u);
  EXPECT_EQ(CallSlot<std::uint32_t>(controller, kJoin, true), 7u);
  // One of the two references goes as the thread ends. Waiting for its handle first makes the last
  // release answer 0.
  WaitForSingleObject(data.threadHandle, INFINITE);
  EXPECT_EQ(CallSlot<std::uint32_t>(controller, kRelease), 0u);
}

}  // namespace

// The one door to the operating system. On Linux it leads to a small layer of our own, which offers
// the Windows calls that the library needs, as far as it needs them.
//
// Any thread may make any call, and none throws. A call that fails answers null, FALSE or 0 unless
// it says otherwise, and leaves the reason for GetLastError: ERROR_INVALID_HANDLE for a closed or
// unknown handle, ERROR_NOT_ENOUGH_MEMORY for an exhausted heap, ERROR_NOT_SUPPORTED for a form of
// the call that the layer lacks. Parameters without a name are ignored.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

using BOOL = int;
using UINT = unsigned;
using DWORD = std::uint32_t;
using HANDLE = void*;
using HMODULE = struct OpaqueModule*;
using HINSTANCE = HMODULE;
using FARPROC = void (*)();

// Macros, since many other headers define these two as well.
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#pragma GCC visibility push(default)
extern "C" {

// ---- Errors ----

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_BAD_FORMAT = 11;
inline constexpr DWORD ERROR_OUTOFMEMORY = 14;
inline constexpr DWORD ERROR_INVALID_DRIVE = 15;
inline constexpr DWORD ERROR_CURRENT_DIRECTORY = 16;
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;
inline constexpr DWORD ERROR_BAD_UNIT = 20;
inline constexpr DWORD ERROR_CRC = 23;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
inline constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;

DWORD GetLastError();
void SetLastError(DWORD error);

/// Answers the length of the text for an error that the layer itself can report. Only the
/// allocating form exists: `buffer` is really a `char**`, and its text goes back to LocalFree.
DWORD FormatMessageA(DWORD flags, const void*, DWORD error, DWORD, char* buffer, DWORD, void*);

// ---- Memory ----

void* CoTaskMemAlloc(std::size_t size);
/// Leaves `block` as it was on failure. A size of 0 frees it and answers null.
void* CoTaskMemRealloc(void* block, std::size_t size);
void CoTaskMemFree(void* block);
/// Answers null, which here means success.
void* LocalFree(void* block);

// ---- Handles, events and waits ----

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

/// The object itself lives on until the calls in progress on it have returned.
BOOL CloseHandle(HANDLE handle);
HANDLE GetCurrentProcess();
BOOL GetProcessHandleCount(HANDLE process, DWORD* count);

/// Events have no names: `name` must be null.
HANDLE CreateEventA(void*, BOOL manualReset, BOOL signalled, const char* name);
BOOL SetEvent(HANDLE event);

/// Answers WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
/// Waits for any one of the objects (`waitForAll` must be FALSE), and answers WAIT_OBJECT_0 plus
/// the lowest signalled index, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitForAll,
                             DWORD milliseconds);
void Sleep(DWORD milliseconds);

// ---- Critical sections ----

/// A lock that its owner may enter again. The members are the layer's business.
struct CRITICAL_SECTION {
  std::atomic<std::uint32_t> state;
  std::uint32_t entries;
  std::atomic<const void*> owner;
};

void InitializeCriticalSection(CRITICAL_SECTION* section);
void DeleteCriticalSection(CRITICAL_SECTION* section);
void EnterCriticalSection(CRITICAL_SECTION* section);
void LeaveCriticalSection(CRITICAL_SECTION* section);

// ---- Threads ----

inline constexpr DWORD CREATE_SUSPENDED = 4;
inline constexpr DWORD STILL_ACTIVE = 259;

/// Answers the new thread's handle. Its stack has `stackSize` bytes or 1 MiB, whichever is more.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name is the Windows runtime's.
std::uintptr_t _beginthreadex(void*, unsigned stackSize, unsigned (*routine)(void*), void* argument,
                              unsigned flags, unsigned* threadId);
/// Answers the previous suspend count, or 0xFFFFFFFF on failure.
DWORD ResumeThread(HANDLE thread);
/// The code reads STILL_ACTIVE until the thread's handle is signalled.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
/// Ids are the layer's own numbers, not the kernel's.
DWORD GetCurrentThreadId();

/// Ends the calling thread and runs no destructor of its frames. Only a thread that
/// _beginthreadex did not start is unwound, since Linux has no other way to end it.
[[noreturn]] void ExitThread(DWORD exitCode);
/// As ExitThread, and frees `module` once the thread has left its frames behind.
[[noreturn]] void FreeLibraryAndExitThread(HMODULE module, DWORD exitCode);

// ---- Modules ----

/// Takes one of the dynamic loader's references. "name.dll" stands for libname.so, and finds a
/// loaded one whichever folder it came from; any other name goes to the loader as it is.
HMODULE LoadLibraryA(const char* name);
/// Gives back a reference that LoadLibraryA took.
BOOL FreeLibrary(HMODULE module);
/// Finds a loaded module, and leaves its references as they are.
HMODULE GetModuleHandleA(const char* name);
/// `module` must be held through LoadLibraryA.
FARPROC GetProcAddress(HMODULE module, const char* name);

// ---- Windows: bookkeeping only, with no display and no messages ----

using ATOM = std::uint16_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HWND = struct OpaqueWindow*;
using HCURSOR = struct OpaqueCursor*;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HANDLE hIcon;
  HCURSOR hCursor;
  HANDLE hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
#define IDC_ARROW (reinterpret_cast<const char*>(32512))

/// A class is known by its module and its name, and stays until it is unregistered.
ATOM RegisterClassA(const WNDCLASSA* record);
BOOL GetClassInfoA(HINSTANCE module, const char* className, WNDCLASSA* record);
/// Refused while a window of the class exists.
BOOL UnregisterClassA(const char* className, HINSTANCE module);

/// The window belongs to the calling thread, and goes when that thread ends.
HWND CreateWindowExA(DWORD, const char* className, const char*, DWORD, int, int, int, int, HWND,
                     HANDLE, HINSTANCE module, void*);
/// Refused on any thread but the window's own.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

/// Only the system's cursors exist: `module` must be null.
HCURSOR LoadCursorA(HINSTANCE module, const char* id);
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM);

}  // extern "C"
#pragma GCC visibility pop

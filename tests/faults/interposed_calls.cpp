#include "tests/faults/interposed_calls.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#define REAL(name) reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name))

namespace {

bool Refuses(Refusal& refusal) {
  const bool refused = refusal.Strikes();
  if (refused) {
    SetLastError(ERROR_ACCESS_DENIED);
  }
  return refused;
}

// This program does not link oneTBB, so it is not among the libraries that RTLD_NEXT searches.
void CallScheduler(const char* mangledName, void* arena) {
  void* const library = dlopen(SCHEDULER_NAME, RTLD_LAZY | RTLD_NOLOAD);
  reinterpret_cast<void (*)(void*)>(dlsym(library, mangledName))(arena);
  dlclose(library);
}

}  // namespace

HANDLE CreateEventA(void* security, BOOL manualReset, BOOL signalled, const char* name) {
  return Refuses(calls.createEvent) ? nullptr
                                    : REAL(CreateEventA)(security, manualReset, signalled, name);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD time) {
  return Refuses(calls.waitForOne) ? WAIT_FAILED : REAL(WaitForSingleObject)(handle, time);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL all, DWORD time) {
  return Refuses(calls.waitForSeveral) ? WAIT_FAILED
                                       : REAL(WaitForMultipleObjects)(count, handles, all, time);
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
  return Refuses(calls.getExitCode) ? FALSE : REAL(GetExitCodeThread)(thread, exitCode);
}

std::uintptr_t _beginthreadex(void* security, unsigned stackSize, unsigned (*routine)(void*),
                              void* argument, unsigned flags, unsigned* id) {
  return Refuses(calls.beginThread)
             ? 0
             : REAL(_beginthreadex)(security, stackSize, routine, argument, flags, id);
}

DWORD ResumeThread(HANDLE thread) {
  if (!Refuses(calls.resumeThread)) {
    return REAL(ResumeThread)(thread);
  }
  notResumed = thread;
  return 0xFFFFFFFF;
}

HMODULE LoadLibraryA(const char* name) {
  return Refuses(calls.loadLibrary) ? nullptr : REAL(LoadLibraryA)(name);
}

HMODULE GetModuleHandleA(const char* name) {
  return Refuses(calls.getModuleHandle) ? nullptr : REAL(GetModuleHandleA)(name);
}

ATOM RegisterClassA(const WNDCLASSA* record) {
  return Refuses(calls.registerClass) ? ATOM{0} : REAL(RegisterClassA)(record);
}

HWND CreateWindowExA(DWORD extendedStyle, const char* className, const char* title, DWORD style,
                     int x, int y, int width, int height, HWND owner, HANDLE menu, HINSTANCE module,
                     void* parameter) {
  return Refuses(calls.createWindow)
             ? nullptr
             : REAL(CreateWindowExA)(extendedStyle, className, title, style, x, y, width, height,
                                     owner, menu, module, parameter);
}

BOOL DestroyWindow(HWND window) {
  return Refuses(calls.destroyWindow) ? FALSE : REAL(DestroyWindow)(window);
}

void* CoTaskMemAlloc(std::size_t size) {
  SetLastError(ERROR_SUCCESS);
  return Refuses(calls.taskAlloc) ? nullptr : REAL(CoTaskMemAlloc)(size);
}

void* CoTaskMemRealloc(void* block, std::size_t size) {
  return Refuses(calls.taskRealloc) ? nullptr : REAL(CoTaskMemRealloc)(block, size);
}

DWORD FormatMessageA(DWORD flags, const void* source, DWORD error, DWORD language, char* buffer,
                     DWORD size, void* arguments) {
  const char* const text = systemText;
  if (text == nullptr) {
    return REAL(FormatMessageA)(flags, source, error, language, buffer, size, arguments);
  }
  *reinterpret_cast<char**>(buffer) = strdup(text);
  return static_cast<DWORD>(std::strlen(text));
}

#pragma GCC visibility push(default)

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                   void* argument) noexcept {
  return calls.pthreadCreate.Strikes()
             ? EAGAIN
             : REAL(pthread_create)(thread, attributes, routine, argument);
}

int dladdr(const void* address, Dl_info* info) noexcept {
  return calls.dladdr.Strikes() ? 0 : REAL(dladdr)(address, info);
}

namespace tbb::detail {
namespace d1 {
class task_arena_base;
}

namespace r1 {

void initialize(d1::task_arena_base& arena) {
  if (calls.initializeScheduler.Strikes()) {
    throw std::runtime_error("no scheduler");
  }
  if (void (*const hook)() = beforeScheduler) {
    hook();
  }
  CallScheduler("_ZN3tbb6detail2r110initializeERNS0_2d115task_arena_baseE", &arena);
}

void terminate(d1::task_arena_base& arena) {
  calls.terminateScheduler.Strikes();
  CallScheduler("_ZN3tbb6detail2r19terminateERNS0_2d115task_arena_baseE", &arena);
}

}  // namespace r1
}  // namespace tbb::detail

#pragma GCC visibility pop

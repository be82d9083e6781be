// The run-time library's definition of a function that a test executable
// replaces with its own (nanosleep, pthread_create), for the replacement to
// pass calls on to: the next definition after the executable's on Linux, the
// one in winpthread's DLL on Windows.
#pragma once

namespace TestSeams {

template <typename Function>
Function realFunction(const char* name);

}  // namespace TestSeams

#if defined(_WIN32)
#include <windows.h>

template <typename Function>
Function TestSeams::realFunction(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"libwinpthread-1.dll"), name)));
}
#else
#include <dlfcn.h>

template <typename Function>
Function TestSeams::realFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
#endif

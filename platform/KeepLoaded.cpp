#include "platform/KeepLoaded.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace Platform {

#if defined(_WIN32) || defined(__APPLE__)
namespace {

// An address inside whichever library this file is linked into.
const char here = 0;

}  // namespace
#endif

#if defined(_WIN32)
void keepLoaded() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&here), &module);
}
#elif defined(__APPLE__)
// A handle of the library that is loaded already, which no dlclose unloads:
// ld64 has no -z nodelete.
void keepLoaded() {
  Dl_info info{};
  if (dladdr(&here, &info) != 0 && info.dli_fname != nullptr) {
    dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
  }
}
#else
void keepLoaded() {}
#endif

}  // namespace Platform

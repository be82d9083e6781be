#include "platform/KeepLoaded.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace Platform {

#if defined(_WIN32)
namespace {

// An address inside whichever library this file is linked into.
const char here = 0;

}  // namespace

void keepLoaded() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&here), &module);
}
#else
void keepLoaded() {}
#endif

}  // namespace Platform

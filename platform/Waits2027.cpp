// Finding wpiutil's waits at run time. WPILib's 2027 platform library needs
// wpiutil, which our libraries must not link (they link the platform library
// alone): so they take the functions from the library the platform's calls
// resolve to, and from what it loaded. Our stand-in platform defines them
// itself.
#include "FoundWaits2027.h"

#include "platform/Hal2027.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Platform::detail {
namespace {

#if defined(_WIN32)

// wpiutil's DLL, and WPILib's platform DLL, of this build's type.
#if defined(ORVEX_PLATFORM_DEBUG)
constexpr const wchar_t* kModules[] = {L"wpiutild.dll", L"wpiHald.dll"};
#else
constexpr const wchar_t* kModules[] = {L"wpiutil.dll", L"wpiHal.dll"};
#endif

// Via a function of no arguments: GCC warns of the cast from FARPROC
// between other function types.
template <typename Function>
Function find(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

template <typename Function>
Function find(const char* name) {
  for (const wchar_t* file : kModules) {
    const HMODULE module = GetModuleHandleW(file);
    if (module == nullptr) continue;
    if (const Function found = find<Function>(module, name)) return found;
  }
  return nullptr;
}

#else

// The platform library as loaded: the file that defines its calls. dlsym on
// its handle searches it and then the libraries it needs, wpiutil among them.
void* findPlatformLibrary() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&HAL_CreateNotifier), &info) == 0 ||
      info.dli_fname == nullptr) {
    return nullptr;
  }
  return dlopen(info.dli_fname, RTLD_NOLOAD | RTLD_LAZY);
}

template <typename Function>
Function find(const char* name) {
  static void* const library = findPlatformLibrary();
  if (library == nullptr) return nullptr;
  return reinterpret_cast<Function>(dlsym(library, name));
}

#endif

Waits lookUp() {
  return {find<decltype(Waits::waitForObject)>("WPI_WaitForObject")};
}

}  // namespace

const Waits* waits() {
  static const Waits found = lookUp();
  return found.waitForObject != nullptr ? &found : nullptr;
}

}  // namespace Platform::detail

// Keeping a library of ours loaded until the process ends once it has started
// threads or registered callbacks that run its code: closing the last handle
// to it (FreeLibrary, dlclose, a collected Java class loader) must not unmap
// that code while they run. Not a platform library call: the operating
// system's loader, which both of our libraries that start threads need.
#pragma once

namespace Platform {

// Pins the library this is linked into (each library links its own copy,
// platform/KeepLoaded.cpp): a Windows DLL or a macOS library stays loaded
// from the first call on. An ELF library is linked never to be unloaded
// (-z nodelete) instead, and this does nothing.
void keepLoaded();

}  // namespace Platform

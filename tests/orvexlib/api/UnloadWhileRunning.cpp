// Loads libOrvexLib.so with dlopen, opens a controller through it, and closes
// the library again: its bus thread's heartbeats must go on.
//
//   orvexlib_unload_while_running <path of libOrvexLib.so>
#include <dlfcn.h>

#include "orvex/OrvexLib.h"
#include "tests/support/LoadFailure.h"
#include "tests/support/platform/Unloading.h"

namespace {

bool openQuad(void* library, int deviceNumber) {
  using OpenQuad = OrvexLib_Status (*)(int32_t, OrvexLib_Handle*);
  const auto open = reinterpret_cast<OpenQuad>(dlsym(library, "OrvexLib_openQuad"));
  OrvexLib_Handle handle = 0;
  return open != nullptr && open(deviceNumber, &handle) == ORVEXLIB_OK;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return TestLoading::fail("usage: orvexlib_unload_while_running <libOrvexLib.so>");
  return TestUnloading::closeWhileBeating(argv[1], 5, openQuad);
}

// Loads libOrvexLib.so with dlopen, opens a controller through it, and closes
// the library again, as a plugin host or a collected Java class loader does.
// The bus thread goes on running the library's code, so the library must stay
// mapped: the process must survive and the heartbeats must go on.
//
//   orvexlib_unload_while_running <path of libOrvexLib.so>
#include <dlfcn.h>

#include <cstdio>

#include "orvex/OrvexLib.h"
#include "protocol/Catalogue.h"
#include "sim/platform/HalSim.h"
#include "tests/support/LoadFailure.h"
#include "tests/support/Wait.h"

namespace {

using OpenQuad = OrvexLib_Status (*)(int32_t, OrvexLib_Handle*);

constexpr int kDevice = 5;

std::size_t heartbeats() {
  const std::uint32_t id = Orvex::identifierBase(Orvex::Api::heartbeatInactive) + kDevice;
  std::size_t count = 0;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) count += frame.identifier == id;
  return count;
}

using TestLoading::fail;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: orvexlib_unload_while_running <libOrvexLib.so>");
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return fail("dlopen failed");
  auto openQuad = reinterpret_cast<OpenQuad>(dlsym(library, "OrvexLib_openQuad"));
  if (openQuad == nullptr) return fail("no OrvexLib_openQuad");
  OrvexLib_Handle handle = 0;
  if (openQuad(kDevice, &handle) != ORVEXLIB_OK) return fail("open failed");
  if (!TestWait::eventually([] { return heartbeats() > 0; })) return fail("no heartbeat");

  if (dlclose(library) != 0) return fail("dlclose failed");
  if (dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) == nullptr) return fail("library was unloaded");
  // Two more heartbeats, now with no handle left open. A loaded machine may
  // delay them, never stop them: the wait is generous.
  const std::size_t before = heartbeats();
  if (!TestWait::eventually([&] { return heartbeats() >= before + 2; })) {
    return fail("heartbeat stopped after dlclose");
  }
  std::puts("heartbeats go on after dlclose");
  return 0;
}

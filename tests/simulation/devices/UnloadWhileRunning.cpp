// Loads libOrvexSim.so with dlopen, places a controller, asks it for its
// device number through the platform (Requests.h) and closes the device
// library again, as a plugin host does, or a
// Java class loader of the simulation classes that is collected. The
// callbacks it registered with the platform go on running its code: the library must stay mapped, the process survive,
// and the controller go on answering.
//
//   sim_devices_unload_while_running <path of libOrvexSim.so>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "tests/simulation/devices/Requests.h"
#include "tests/support/LoadFailure.h"

namespace {

constexpr int kDevice = 9;
// This program does not link the library: its C functions by name.
constexpr const char* kAddQuad = "OrvexSim_addQuad";
constexpr const char* kSetWireModelled = "OrvexSim_setWireModelled";

using TestLoading::fail;

// Whether the controller answers its device number.
bool answers() {
  return Orvex::deviceNumber(TestRequests::query(Orvex::Api::deviceNumberQuery, kDevice)) ==
         kDevice;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: sim_devices_unload_while_running <libOrvexSim.so>");
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return fail("dlopen failed");
  const auto addQuad = reinterpret_cast<int (*)(int)>(dlsym(library, kAddQuad));
  const auto setWireModelled = reinterpret_cast<void (*)(int)>(dlsym(library, kSetWireModelled));
  if (addQuad == nullptr || setWireModelled == nullptr) return fail("no addQuad");
  // The reply then is on the bus exactly the pause after its request.
  setWireModelled(0);
  if (!addQuad(kDevice)) return fail("addQuad failed");
  if (!answers()) return fail("no answer");

  if (dlclose(library) != 0) return fail("dlclose failed");
  if (dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) == nullptr) return fail("library was unloaded");
  // Periodic frames fall due meanwhile, produced as the next call comes.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (!answers()) return fail("no answer after dlclose");
  std::puts("the device library runs on after dlclose");
  return 0;
}

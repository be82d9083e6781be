// Loads libOrvexSim.so with dlopen, places a controller, asks it for its
// device number through the platform (Requests.h) and closes the device
// library again, as a plugin host does, or a
// Java class loader of the simulation classes that is collected. Its
// periodic-frame thread and the callbacks it registered with the platform go
// on running its code: the library must stay mapped, the process survive,
// and the controller go on answering.
//
//   sim_devices_unload_while_running <path of libOrvexSim.so>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "tests/sim/devices/Requests.h"
#include "tests/support/LoadFailure.h"

namespace {

constexpr int kDevice = 9;
// OrvexSim::addQuad(int), by its linker name: this program does not link the library.
constexpr const char* kAddQuad = "_ZN8OrvexSim7addQuadEi";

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
  const auto addQuad = reinterpret_cast<bool (*)(int)>(dlsym(library, kAddQuad));
  if (addQuad == nullptr) return fail("no addQuad");
  if (!addQuad(kDevice)) return fail("addQuad failed");
  if (!answers()) return fail("no answer");

  if (dlclose(library) != 0) return fail("dlclose failed");
  if (dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD) == nullptr) return fail("library was unloaded");
  // Periodic frames every 20 ms pass meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (!answers()) return fail("no answer after dlclose");
  std::puts("the device library runs on after dlclose");
  return 0;
}

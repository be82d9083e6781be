// Loads libOrvexDriver.so with dlopen, opens a controller through its Java
// entry, and closes the library again, as a plugin host or a test runner does.
// The heartbeat thread goes on running the library's code, so the library must
// stay mapped: the process must survive and the heartbeats must go on.
//
//   exports_unload_with_heartbeats <path of libOrvexDriver.so>
#include <dlfcn.h>
#include <jni.h>

#include <cstdio>

#include "protocol/Catalogue.h"
#include "sim/platform/HalSim.h"
#include "tests/support/LoadFailure.h"
#include "tests/support/Wait.h"

namespace {

using Create = jlong (*)(JNIEnv*, jclass, jint, jint, jboolean, jint);

constexpr jint kDevice = 5;

std::size_t heartbeats() {
  const std::uint32_t id = Orvex::identifierBase(Orvex::Api::heartbeatInactive) + kDevice;
  std::size_t count = 0;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) count += frame.identifier == id;
  return count;
}

using TestLoading::fail;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return fail("usage: exports_unload_with_heartbeats <libOrvexDriver.so>");
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return fail("dlopen failed");
  auto create = reinterpret_cast<Create>(
      dlsym(library, "Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1create"));
  if (create == nullptr) return fail("no create entry");
  if (create(nullptr, nullptr, kDevice, 1000, JNI_FALSE, 0) == 0) return fail("create failed");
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

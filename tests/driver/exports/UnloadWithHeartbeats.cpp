// Loads libOrvexDriver.so with dlopen, opens a controller through its Java
// entry, and closes the library again, as a plugin host or a test runner does:
// its heartbeat thread's beats must go on.
//
//   exports_unload_with_heartbeats <path of libOrvexDriver.so>
#include <dlfcn.h>
#include <jni.h>

#include "tests/support/LoadFailure.h"
#include "tests/support/platform/Unloading.h"

namespace {

bool createQuad(void* library, int deviceNumber) {
  using Create = jlong (*)(JNIEnv*, jclass, jint, jint, jboolean, jint);
  const auto create = reinterpret_cast<Create>(
      dlsym(library, "Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1create"));
  return create != nullptr && create(nullptr, nullptr, deviceNumber, 1000, JNI_FALSE, 0) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    return TestLoading::fail("usage: exports_unload_with_heartbeats <libOrvexDriver.so>");
  }
  return TestUnloading::closeWhileBeating(argv[1], 5, createQuad);
}

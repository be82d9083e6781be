// A library of ours closed with dlclose while its thread beats, as a plugin
// host or a collected Java class loader closes it: the thread goes on running
// the library's code, so the library must stay mapped, the process survive
// and the heartbeats go on. For the programs that check it (not GoogleTest
// suites): links the stand-in platform and the dynamic loader.
#pragma once

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"
#include "tests/support/LoadFailure.h"
#include "tests/support/Wait.h"

namespace TestUnloading {

// The inactive heartbeats sent to `deviceNumber` so far (the robot is disabled).
inline std::size_t heartbeatsTo(int deviceNumber) {
  const std::uint32_t id = Orvex::identifierBase(Orvex::Api::heartbeatInactive) +
                           static_cast<std::uint32_t>(deviceNumber);
  std::size_t count = 0;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) count += frame.identifier == id;
  return count;
}

// Loads the library at `path`, has `open` open controller `deviceNumber`
// through it (false: it could not), waits for its heartbeat, closes the
// library and checks that it stays loaded and beats on. The exit status of
// the check: 0 when all held.
inline int closeWhileBeating(const char* path, int deviceNumber,
                             bool (*open)(void* library, int deviceNumber)) {
  using TestLoading::fail;
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return fail("dlopen failed");
  if (!open(library, deviceNumber)) return fail("open failed");
  if (!TestWait::eventually([&] { return heartbeatsTo(deviceNumber) > 0; })) {
    return fail("no heartbeat");
  }

  if (dlclose(library) != 0) return fail("dlclose failed");
  if (dlopen(path, RTLD_NOW | RTLD_NOLOAD) == nullptr) return fail("library was unloaded");
  // Two more heartbeats, now with no handle left open. A loaded machine may
  // delay them, never stop them: the wait is generous.
  const std::size_t before = heartbeatsTo(deviceNumber);
  if (!TestWait::eventually([&] { return heartbeatsTo(deviceNumber) >= before + 2; })) {
    return fail("heartbeat stopped after dlclose");
  }
  std::puts("heartbeats go on after dlclose");
  return 0;
}

}  // namespace TestUnloading

// The test control of the stand-in's SimDevices.
#include <mutex>

#include "standin/control/HalSimSimDevice.h"
#include "standin/platform/SimDeviceStore.h"

namespace HalSim::SimDevice {

void actAsRobot(bool stubs) {
  auto& store = detail::simDevices();
  std::lock_guard lock(store.mutex);
  store.robotStubs = stubs;
}

}  // namespace HalSim::SimDevice

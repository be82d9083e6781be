// Drives the four-channel driver against a simulated controller at device
// number 1, so that the trace named by ORVEX_SIM_CAN_TRACE holds every message
// kind. decode_trace_test.py runs it and decodes that trace with the DBC file.
#include <chrono>
#include <cstdio>
#include <thread>

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "sim/devices/OrvexSim.h"
#include "sim/platform/HalSim.h"

namespace Devices = OrvexSim;
using namespace std::chrono_literals;

namespace {

constexpr int kDevice = 1;

bool awaitHeartbeat() {
  for (int i = 0; i < 1000; ++i) {
    if (Devices::heartbeatActive(kDevice)) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

}  // namespace

int main() {
  HalSim::setSystemActive(HalSim::SystemActive::Active);
  Devices::addQuad(kDevice);
  Devices::setFirmwareVersion(kDevice, 1, 2, 3);
  Devices::setHardwareVersion(kDevice, 3);
  Devices::setSerialNumber(kDevice, 0xABCD, 0x12345678, 0xDEADBEEF);
  Devices::setTemperature(kDevice, 41.27);
  Devices::setCurrentOverride(kDevice, 2, 12.34);
  Devices::setRpmOverride(kDevice, 1, 1234);
  Devices::setEncoderCount(kDevice, 3, -5);

  bool stop = true;
  const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(kDevice, 1000, stop, 0);
  if (handle == 0 || !awaitHeartbeat()) {
    std::fputs("the simulated controller did not come up\n", stderr);
    return 1;
  }
  OrvexQuadJNI::c_OrvexQuad_setMotorSpeed(handle, 0, 0.5);
  OrvexQuadJNI::c_OrvexQuad_getID(handle);
  OrvexQuadJNI::c_OrvexQuad_getFrequency(handle);
  OrvexQuadJNI::c_OrvexQuad_getFirmwareVersion(handle);
  OrvexQuadJNI::c_OrvexQuad_getHardwareVersion(handle);
  OrvexQuadJNI::c_OrvexQuad_getSerialNumber(handle);
  OrvexQuadJNI::c_OrvexQuad_getCurrent(handle, 2);
  OrvexQuadJNI::c_OrvexQuad_getControllerTemp(handle);
  OrvexQuadJNI::c_OrvexQuad_getRPM(handle, 1);
  OrvexQuadEncoderJNI::c_OrvexQuadEncoder_resetEncoder(handle, 0);
  std::this_thread::sleep_for(60ms);  // a few periodic encoder frames
  OrvexQuadJNI::c_OrvexQuad_disableMotor(handle, 0);
  return 0;
}

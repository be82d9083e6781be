// Speaks every message kind to a simulated controller at device number 1, as
// the four-channel driver does, so that the trace named by
// ORVEX_SIM_CAN_TRACE holds them all. decode_trace_test.py runs it and
// decodes that trace with the DBC file.
#include <chrono>
#include <cstdio>
#include <thread>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "simulation/devices/OrvexSim.h"
#include "tests/simulation/devices/Requests.h"

namespace Devices = OrvexSim;
namespace Api = Orvex::Api;
using namespace std::chrono_literals;
using TestRequests::query;
using TestRequests::send;

namespace {

constexpr int kDevice = 1;

}  // namespace

int main() {
  // Every frame crosses as it is sent: the trace, not the wire, is under test.
  Devices::setWireModelled(false);
  Devices::addQuad(kDevice);
  Devices::setFirmwareVersion(kDevice, 1, 2, 3);
  Devices::setHardwareVersion(kDevice, 3);
  Devices::setSerialNumber(kDevice, 0xABCD, 0x12345678, 0xDEADBEEF);
  Devices::setTemperature(kDevice, 41.27);
  Devices::setCurrentOverride(kDevice, 2, 12.34);
  Devices::setRpmOverride(kDevice, 1, 1234);
  Devices::setEncoderCount(kDevice, 3, -5);

  send(Api::configureFrequency, kDevice, Orvex::configurationFrame(0, 1000));
  send(Api::heartbeatActive, kDevice);
  if (!Devices::heartbeatActive(kDevice)) {
    std::fputs("the simulated controller did not see the heartbeat\n", stderr);
    return 1;
  }
  send(Api::setMotorSpeed, kDevice, Orvex::speedFrame(0, 0.5));
  for (const std::uint32_t api : {Api::deviceNumberQuery, Api::frequencyQuery, Api::firmwareQuery,
                                  Api::hardwareQuery, Api::serialQuery,
                                  Api::temperatureQuery}) {
    query(api, kDevice);
  }
  query(Api::currentQuery, kDevice, Orvex::motorFrame(2));
  query(Api::speedQuery, kDevice, Orvex::motorFrame(1));
  send(Api::resetEncoder, kDevice, Orvex::motorFrame(0));
  std::this_thread::sleep_for(60ms);  // a few periodic encoder frames
  send(Api::disableMotor, kDevice, Orvex::motorFrame(0));
  return 0;
}

// The Venli analog sensor board: its four inputs, on I2C port 1 (or 0), read
// as raw 12-bit values and as volts (see orvex/OrvexDevice.hpp).
#pragma once

#include "orvex/OrvexDevice.hpp"

namespace orvex {

class VenliBoard : public detail::Device {
 public:
  static constexpr int kInputs = 4;
  static constexpr int kRobotPort = 1;

  // Opens the board; volts read as raw x referenceVolts / 2048. Throws
  // orvex::Error for a port other than 0 or 1, a reference outside 0.1 to
  // 10 V, or a board already open.
  explicit VenliBoard(double referenceVolts, int port = kRobotPort)
      : Device(open(referenceVolts, port), "VenliBoard on I2C port", port) {}

  Reading raw(int input) const { return read(Quantity::InputRaw, input); }
  Reading volts(int input) const { return read(Quantity::InputVolts, input); }

 private:
  static OrvexLib_Handle open(double referenceVolts, int port) {
    OrvexLib_Handle handle = 0;
    const Status status = OrvexLib_openBoard(port, referenceVolts, &handle);
    if (!status.ok()) throw Error(status, "VenliBoard on I2C port " + std::to_string(port) + ": open");
    return handle;
  }
};

}  // namespace orvex

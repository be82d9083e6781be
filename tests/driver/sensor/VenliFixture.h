// A clean bus, and the sensor module at its load values, before each test:
// the converter's replies are the ones a test queues. (The driver against
// the simulated board is tests/system's.)
#pragma once

#include "driver/sensor/VenliDriver.h"
#include "tests/support/platform/I2cBus.h"

namespace VenliTest {

inline void restoreLoadValues() {
  using namespace VenliJNI;
  mode = 0;
  gain = 0;
  sampleRate = 0;
  multiplierVolts = 0.0f;
  vRef = 0.0f;
  for (auto& row : calibrationValues) {
    for (auto& cell : row) cell = 0;
  }
}

class Venli : public TestI2c::BusTest {
 protected:
  void SetUp() override {
    TestI2c::BusTest::SetUp();
    restoreLoadValues();
  }

  // Initialises with `referenceVoltage` and forgets the presence check.
  static void initialize(float referenceVoltage = 5.0f) {
    VenliJNI::c_initializeI2C(referenceVoltage);
    HalSim::I2c::clearTransfers();
  }

  // Queues the two bytes of the next conversion register read.
  static void queueRegister(std::uint16_t value) {
    HalSim::I2c::queueRead(
        {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value & 0xFF)});
  }
};

}  // namespace VenliTest

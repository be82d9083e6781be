// The module's values at load, in a process that has run nothing else.
#include <gtest/gtest.h>

#include "driver/sensor/VenliDriver.h"

TEST(VenliLoadValues, AreThoseOfTheBoard) {
  EXPECT_EQ(VenliJNI::deviceAddress.load(), 0x48);
  EXPECT_EQ(VenliJNI::port.load(), 1);
  EXPECT_EQ(VenliJNI::getMode(), 0);
  EXPECT_EQ(VenliJNI::getGain(), 0);
  EXPECT_EQ(VenliJNI::getSampleRate(), 0);
  EXPECT_EQ(VenliJNI::getMultiplier(), 0.0f);
  EXPECT_EQ(VenliJNI::vRef.load(), 0.0f);
  for (const int channel : {0, 1}) {
    for (const int column : {0, 1})
      EXPECT_EQ(VenliJNI::getCalibration(static_cast<unsigned char>(channel), column), 0);
  }
}

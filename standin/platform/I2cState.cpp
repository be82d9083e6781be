/*
 * Builds the one shared I2C state on the first call.
 */
#include "standin/platform/I2cState.h"

namespace HalSim::detail {

I2cState& i2cState() {
  static I2cState* const instance = new I2cState;
  return *instance;
}

}  // namespace HalSim::detail

/*
 * Opens the quad and then the small controller at the same frequency, and returns both handles
 * just as the create calls gave them.
 */
#include "bench/support/Controllers.h"

#include "driver/quad/OrvexQuadDriver.h"
#include "driver/small/OrvexSmallDriver.h"

namespace Controllers {

Handles openOneOfEach() {
  constexpr std::int16_t kFrequency = 15000;
  bool stop = false;
  const std::int32_t quad = OrvexQuadJNI::c_OrvexQuad_create(kQuadDevice, kFrequency, stop, 0);
  const std::int32_t small = OrvexSmallJNI::c_OrvexSmall_create(kSmallDevice, kFrequency, stop);
  return {quad, small};
}

}  // namespace Controllers

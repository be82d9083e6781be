// libOrvexBenchEmptySend.so: a platform send that does nothing. Preloaded into
// the Java benchmark (orvex_bench_java --empty-send), it takes the place of the
// simulated platform's HAL_CAN_SendMessage for libOrvexDriver.so and the
// benchmark's own natives alike, so that the figures show what the JNI call
// and the driver cost without the simulation's locks.
#include "link/hal_can.h"

extern "C" __attribute__((visibility("default"))) void HAL_CAN_SendMessage(
    std::uint32_t /*messageID*/, const std::uint8_t* /*data*/, std::uint8_t /*dataSize*/,
    std::int32_t /*periodMs*/, std::int32_t* status) {
  *status = 0;
}

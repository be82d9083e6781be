// A 2026 platform send that does nothing, for the benchmarks that show the
// driver's own cost of a command without the simulated platform's.
#include "platform/Hal2026.h"

extern "C" __attribute__((visibility("default"))) void HAL_CAN_SendMessage(
    uint32_t /*messageID*/, const uint8_t* /*data*/, uint8_t /*dataSize*/, int32_t /*periodMs*/,
    int32_t* status) {
  *status = 0;
}

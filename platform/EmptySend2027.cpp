// A 2027 platform send that does nothing, for the benchmarks that show the
// driver's own cost of a command without the simulated platform's.
#include "platform/Hal2027.h"

extern "C" __attribute__((visibility("default"))) void HAL_CAN_SendMessage(
    int32_t /*busId*/, uint32_t /*messageId*/, const struct HAL_CANMessage* /*message*/,
    int32_t /*periodMs*/, int32_t* status) {
  *status = 0;
}

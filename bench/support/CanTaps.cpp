/*
 * Forwards the simulated platform's CAN send and receive callbacks to one process-wide set of
 * function pointers. install stores that set, then registers one pair of callbacks ahead of the
 * devices' own and one pair behind them. The two platform branches do the same work and differ in
 * the callback signatures and in how a receive names its identifier.
 */
#include "bench/support/CanTaps.h"

#include "platform/HalSimCallbacks.h"
#include "simulation/devices/OrvexSim.h"

namespace CanTaps {
namespace {

Taps installed;

#if ORVEX_PLATFORM == 2026
void beforeSend(const char*, void*, uint32_t identifier, const uint8_t*, uint8_t, int32_t, int32_t*) {
  if (installed.beforeSend != nullptr) installed.beforeSend(identifier);
}
void afterSend(const char*, void*, uint32_t identifier, const uint8_t*, uint8_t, int32_t, int32_t* status) {
  if (installed.afterSend != nullptr) installed.afterSend(identifier, *status);
}
// The tap gets the identifier after masking, so bits outside the mask read as zero: 0x123 with
// mask 0xFF0 arrives as 0x120.
void beforeReceive(const char*, void*, uint32_t* identifier, uint32_t mask, uint8_t*, uint8_t*, uint32_t*,
                   int32_t*) {
  if (installed.beforeReceive != nullptr) installed.beforeReceive(*identifier & mask);
}
void afterReceive(const char*, void*, uint32_t* identifier, uint32_t mask, uint8_t*, uint8_t* size, uint32_t*,
                  int32_t*) {
  if (installed.afterReceive != nullptr) installed.afterReceive(*identifier & mask, *size != HALSIM_CAN_NO_ANSWER_SIZE);
}
#else
void beforeSend(const char*, void*, int32_t, uint32_t identifier, const HAL_CANMessage*, int32_t, int32_t*) {
  if (installed.beforeSend != nullptr) installed.beforeSend(identifier);
}
void afterSend(const char*, void*, int32_t, uint32_t identifier, const HAL_CANMessage*, int32_t, int32_t* status) {
  if (installed.afterSend != nullptr) installed.afterSend(identifier, *status);
}
void beforeReceive(const char*, void*, int32_t, uint32_t identifier, HAL_CANReceiveMessage*, int32_t*) {
  if (installed.beforeReceive != nullptr) installed.beforeReceive(identifier);
}
void afterReceive(const char*, void*, int32_t, uint32_t identifier, HAL_CANReceiveMessage* message, int32_t*) {
  if (installed.afterReceive != nullptr) {
    installed.afterReceive(identifier, message->message.dataSize != HALSIM_CAN_NO_ANSWER_SIZE);
  }
}
#endif

}  // namespace

void install(const Taps& taps) {
  // Stored before any registration, because the callbacks read it without a lock and may run as
  // soon as they are registered.
  installed = taps;
  HALSIM_RegisterCanSendMessageCallback(beforeSend, nullptr);
  HALSIM_RegisterCanReceiveMessageCallback(beforeReceive, nullptr);
  // The devices' first call registers their callbacks, after the first taps.
  OrvexSim::setWireModelled(OrvexSim::wireModelled());
  // Registered last, so that the status and size hold the devices' results by the time these taps
  // read them.
  HALSIM_RegisterCanSendMessageCallback(afterSend, nullptr);
  HALSIM_RegisterCanReceiveMessageCallback(afterReceive, nullptr);
}

}  // namespace CanTaps

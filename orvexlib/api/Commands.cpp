// The commands: one frame each, sent at once from the calling thread with
// no lock taken.
#include <algorithm>
#include <cmath>

#include "orvex/OrvexLib.h"
#include "orvexlib/devices/Slot.h"
#include "orvexlib/link/PlatformPort.h"
#include "orvexlib/thread/BusThread.h"
#include "protocol/Catalogue.h"
#include "protocol/Messages.h"

namespace OrvexLib {
namespace {

// The controller's slot for a handle and channel, or an error.
OrvexLib_Status channelOf(OrvexLib_Handle handle, std::int32_t channel, Slot*& slot) {
  slot = find(handle);
  // The null test comes first, so the kind is asked only of a handle that find() accepted. A
  // board's handle, though open, gets the same error as a closed one.
  if (slot == nullptr || !isController(kindOf(indexOf(handle)))) return ORVEXLIB_ERROR_HANDLE;
  if (channel < 0 || channel >= channels(kindOf(indexOf(handle)))) return ORVEXLIB_ERROR_CHANNEL;
  return ORVEXLIB_OK;
}

// Sends the command; the platform's status when it did not, counted in the
// device's health.
OrvexLib_Status send(OrvexLib_Handle handle, std::int32_t channel, std::uint32_t api,
                     const Orvex::Frame& frame) {
  Slot* slot = nullptr;
  // The callers build the frame before this check, so a bad channel may already be in it;
  // returning here drops that frame unsent.
  if (const OrvexLib_Status status = channelOf(handle, channel, slot); status != ORVEXLIB_OK) {
    return status;
  }
  if (BusThread::forked()) return ORVEXLIB_ERROR_FORKED;
  const std::int32_t status = sendCommand(numberOf(indexOf(handle)), api, frame);
  // Any nonzero status counts as a failure, a positive one included. A later success clears
  // neither field, so the status kept is that of a failure.
  if (status != 0) {
    slot->commandFailures.fetch_add(1, std::memory_order_relaxed);
    slot->commandStatus.store(status, std::memory_order_relaxed);
  }
  return status;
}

// Narrows before the range is checked: 256 would become 0. send() checks the full 32-bit channel,
// so such a frame does not go out.
signed char motor(std::int32_t channel) { return static_cast<signed char>(channel); }

}  // namespace
}  // namespace OrvexLib

using namespace OrvexLib;

extern "C" OrvexLib_Status OrvexLib_setSpeed(OrvexLib_Handle handle, int32_t channel,
                                             double speed) {
  // A NaN would pass through std::clamp unchanged, since its comparisons are false. The handle and
  // channel are judged first, so their errors win over the speed's.
  if (std::isnan(speed)) {
    Slot* slot = nullptr;
    const OrvexLib_Status status = channelOf(handle, channel, slot);
    return status != ORVEXLIB_OK ? status : ORVEXLIB_ERROR_SPEED;
  }
  return send(handle, channel, Orvex::Api::setMotorSpeed,
              Orvex::speedFrame(motor(channel), std::clamp(speed, -1.0, 1.0)));
}

extern "C" OrvexLib_Status OrvexLib_disable(OrvexLib_Handle handle, int32_t channel) {
  return send(handle, channel, Orvex::Api::disableMotor, Orvex::motorFrame(motor(channel)));
}

extern "C" OrvexLib_Status OrvexLib_configure(OrvexLib_Handle handle, int32_t channel,
                                              int32_t frequencyHz) {
  Slot* slot = nullptr;
  if (const OrvexLib_Status status = channelOf(handle, channel, slot); status != ORVEXLIB_OK) {
    return status;
  }
  // The range is the model's own, so the handle must resolve before its row is looked up.
  if (!rowOf(kindOf(indexOf(handle))).frequencies.holds(frequencyHz)) return ORVEXLIB_ERROR_FREQUENCY;
  return send(handle, channel, Orvex::Api::configureFrequency,
              Orvex::configurationFrame(motor(channel), frequencyHz));
}

extern "C" OrvexLib_Status OrvexLib_resetEncoder(OrvexLib_Handle handle, int32_t channel) {
  return send(handle, channel, Orvex::Api::resetEncoder, Orvex::motorFrame(motor(channel)));
}

extern "C" OrvexLib_Status OrvexLib_setDistancePerTick(OrvexLib_Handle handle, int32_t channel,
                                                       double distancePerTick) {
  Slot* slot = nullptr;
  if (const OrvexLib_Status status = channelOf(handle, channel, slot); status != ORVEXLIB_OK) {
    return status;
  }
  // No frame goes out: readOut() applies the factor at each read, so 200 ticks received earlier
  // read as 100 once 0.5 is set. Zero and negative factors are accepted; a NaN or an infinity
  // leaves the old factor.
  if (!std::isfinite(distancePerTick)) return ORVEXLIB_ERROR_ARGUMENT;
  slot->distancePerTick[static_cast<std::size_t>(channel)].store(distancePerTick,
                                                                 std::memory_order_relaxed);
  return ORVEXLIB_OK;
}

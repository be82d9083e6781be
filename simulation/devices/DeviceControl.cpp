// The control interface of the simulated controllers (orvex/OrvexSim.h): each
// call brings the wire and the controller it names up to the platform's time
// now, acts, and shows what changed in the controller's SimDevice values.
#include <mutex>
#include <type_traits>

#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "simulation/devices/Board.h"
#include "simulation/devices/Bus.h"
#include "simulation/devices/Connect.h"
#include "simulation/devices/ControllerValues.h"
#include "simulation/devices/OrvexSim.h"

namespace {

namespace detail = OrvexSim::detail;
using detail::Bus;
using detail::Channel;
using detail::Device;

// Lets C callers place simulated controllers on one shared bus, remove them, and read or change
// their state. Access to a controller goes through withDevice, and access to one channel through
// withChannel on top of it, so locking, catching up to now and publishing changes sit in one
// place. Adding, removing and the wire calls take the bus's lock themselves. A missing controller
// or channel is no error: setters do nothing and getters give 0, which a caller cannot tell from a
// real reading of 0.
constexpr int kHighestDeviceNumber = Orvex::kHighestIdentifierDevice;

// Runs `act` on the controller at `deviceNumber`, brought up to now, under the
// bus's lock; without one, does nothing and gives a zero result.
template <typename Act>
auto withDevice(int deviceNumber, Act act) {
  using Result = std::invoke_result_t<Act, Device&>;
  detail::connect();
  Bus& b = detail::bus();
  std::unique_lock lock(b.mutex);
  // Declared after the lock, so it is destroyed first, while the lock object still exists.
  // Swapping the two would hand its destructor a lock already destroyed.
  const detail::PublishOnLeaving publish(b, lock);
  Device* found = detail::bringUp(b, deviceNumber, detail::platformNow());
  // Result() also compiles when `act` returns void, so setters and getters share this path.
  if (found == nullptr) return Result();
  return act(*found);
}

// As withDevice, for one channel of the controller.
template <typename Act>
auto withChannel(int deviceNumber, int channel, Act act) {
  using Result = std::invoke_result_t<Act, Channel&>;
  return withDevice(deviceNumber, [&](Device& device) {
    Channel* found = detail::channelAt(device, channel);
    return found == nullptr ? Result() : act(*found);
  });
}

// Gives 1 once the controller is placed, 0 for a number out of range, which is refused before
// anything is connected or locked.
int add(detail::Model model, int deviceNumber) {
  if (deviceNumber < 0 || deviceNumber > kHighestDeviceNumber) return 0;
  detail::connect();
  {
    Bus& b = detail::bus();
    std::lock_guard lock(b.mutex);
    detail::place(b, model, deviceNumber, detail::platformNow());
  }
  // Outside the block above on purpose: showing calls the platform, whose callbacks may call this
  // library again and would then wait for the bus's lock.
  detail::showController(deviceNumber);
  return 1;
}

}  // namespace

extern "C" {

ORVEXSIM_API int OrvexSim_addQuad(int deviceNumber) { return add(detail::Model::Quad, deviceNumber); }

ORVEXSIM_API int OrvexSim_addSmall(int deviceNumber) { return add(detail::Model::Small, deviceNumber); }

ORVEXSIM_API void OrvexSim_remove(int deviceNumber) {
  // Declared before the lock so that its destructor runs after the lock is released.
  const detail::ShowOnLeaving show(deviceNumber);
  Bus& b = detail::bus();
  std::lock_guard lock(b.mutex);
  detail::unplace(b, deviceNumber);
}

ORVEXSIM_API void OrvexSim_removeAll(void) {
  {
    Bus& b = detail::bus();
    std::lock_guard lock(b.mutex);
    detail::unplace(b, detail::kEveryController);
    // A clean start for what comes next: the robot controller's frames
    // still queued or crossing would delay its first frames.
    b.wire.clear();
  }
  // The SimDevices go only after the bus's lock is released, as freeing them takes the platform's
  // turn, which must not be taken after a device's lock.
  detail::hideControllers();
  detail::removeBoard();
}

ORVEXSIM_API int OrvexSim_present(int deviceNumber) {
  return withDevice(deviceNumber, [](Device&) { return 1; });
}

ORVEXSIM_API void OrvexSim_setFirmwareVersion(int deviceNumber, uint8_t major, uint8_t minor,
                                              uint8_t patch) {
  withDevice(deviceNumber, [&](Device& device) { device.firmware = {major, minor, patch}; });
}

ORVEXSIM_API void OrvexSim_setHardwareVersion(int deviceNumber, uint8_t version) {
  withDevice(deviceNumber, [&](Device& device) { device.hardwareVersion = version; });
}

ORVEXSIM_API void OrvexSim_setSerialNumber(int deviceNumber, uint32_t first, uint32_t second,
                                           uint32_t third) {
  withDevice(deviceNumber, [&](Device& device) { device.serial = {first, second, third}; });
}

// Stored as given, but the temperature reply holds only 0 to 255.99: -5 is sent as 0 and 300 as
// 255.99, while OrvexSim_temperature still returns -5 or 300.
ORVEXSIM_API void OrvexSim_setTemperature(int deviceNumber, double celsius) {
  withDevice(deviceNumber, [&](Device& device) { device.temperature = celsius; });
}

ORVEXSIM_API double OrvexSim_temperature(int deviceNumber) {
  return withDevice(deviceNumber, [](Device& device) { return device.temperature; });
}

ORVEXSIM_API int OrvexSim_frequency(int deviceNumber) {
  return withDevice(deviceNumber, [](Device& device) { return int{device.frequency}; });
}

ORVEXSIM_API int OrvexSim_heartbeatActive(int deviceNumber) {
  return withDevice(deviceNumber, [](Device& device) { return device.outputsEnabled ? 1 : 0; });
}

ORVEXSIM_API double OrvexSim_command(int deviceNumber, int channel) {
  return withChannel(deviceNumber, channel, [](Channel& c) { return c.motor.command; });
}

ORVEXSIM_API double OrvexSim_appliedVolts(int deviceNumber, int channel) {
  const double output = OrvexSim_command(deviceNumber, channel);
  // The bus's lock is already released here, so the battery is read without it. A command of 0.5
  // at 12 V gives 6 V; a zero command, or no such channel, gives 0 without asking for the battery
  // voltage.
  return output == 0.0 ? 0.0 : output * Platform::batteryVolts();
}

// Signed, negative backwards, unlike the speed reply, which sends the magnitude.
ORVEXSIM_API double OrvexSim_motorRpm(int deviceNumber, int channel) {
  return withChannel(deviceNumber, channel, [](Channel& c) { return detail::channelRpm(c); });
}

ORVEXSIM_API double OrvexSim_motorCurrent(int deviceNumber, int channel) {
  return withChannel(deviceNumber, channel, [](Channel& c) { return detail::reportedCurrent(c); });
}

ORVEXSIM_API int32_t OrvexSim_encoderCount(int deviceNumber, int channel) {
  return withChannel(deviceNumber, channel, [](Channel& c) { return detail::channelTicks(c); });
}

ORVEXSIM_API void OrvexSim_setEncoderCount(int deviceNumber, int channel, int32_t count) {
  withChannel(deviceNumber, channel, [&](Channel& c) { detail::setChannelTicks(c, count); });
}

ORVEXSIM_API void OrvexSim_setCurrentOverride(int deviceNumber, int channel, double amps) {
  withChannel(deviceNumber, channel, [&](Channel& c) { c.currentOverride = amps; });
}

ORVEXSIM_API void OrvexSim_clearCurrentOverride(int deviceNumber, int channel) {
  withChannel(deviceNumber, channel, [](Channel& c) { c.currentOverride.reset(); });
}

// Changes the speed the controller replies with, not the motor model. The override's sign is not
// dropped as a measured speed's is: an override of -300 is sent as 0, a motor turning at -300 as
// 300.
ORVEXSIM_API void OrvexSim_setRpmOverride(int deviceNumber, int channel, double rpm) {
  withChannel(deviceNumber, channel, [&](Channel& c) { c.rpmOverride = rpm; });
}

ORVEXSIM_API void OrvexSim_clearRpmOverride(int deviceNumber, int channel) {
  withChannel(deviceNumber, channel, [](Channel& c) { c.rpmOverride.reset(); });
}

ORVEXSIM_API void OrvexSim_setMechanismState(int deviceNumber, int channel, double rpm,
                                             double rotations, int hasAmps, double amps) {
  // With hasAmps 0 the amps argument is ignored and the mechanism carries no current of its own.
  const detail::Mechanism mechanism{rpm, rotations,
                                    hasAmps != 0 ? std::optional<double>(amps) : std::nullopt};
  withChannel(deviceNumber, channel, [&](Channel& c) { detail::setMechanism(c, mechanism); });
}

ORVEXSIM_API void OrvexSim_clearMechanismState(int deviceNumber, int channel) {
  withChannel(deviceNumber, channel, [](Channel& c) { detail::clearMechanism(c); });
}

ORVEXSIM_API void OrvexSim_setReplyTimings(int deviceNumber, const OrvexSim_ReplyTiming* timings,
                                           size_t count) {
  std::vector<OrvexSim::ReplyTiming> list;
  // Copies the caller's array before the lock is taken, so it need not outlive the call. A null
  // array or a zero count leaves the list empty, which puts replies back on time; a negative
  // copies becomes 0.
  for (size_t i = 0; timings != nullptr && i < count; ++i) {
    list.push_back({timings[i].sent != 0, std::chrono::microseconds(timings[i].extraMicros),
                    timings[i].copies < 0 ? 0 : timings[i].copies});
  }
  withDevice(deviceNumber, [&](Device& device) {
    device.replyTimings = std::move(list);
    // Restarts the cycle at the first timing: an index of 3 kept from a longer list would lie past
    // the end of a new list of two.
    device.nextTiming = 0;
  });
}

ORVEXSIM_API void OrvexSim_setWireModelled(int modelled) {
  detail::connect();
  Bus& b = detail::bus();
  std::lock_guard lock(b.mutex);
  // Runs the wire up to now under the old setting first, so the switch does not apply to time
  // already passed.
  b.wire.advanceTo(detail::platformNow(), b);
  b.wire.setModelled(modelled != 0);
}

ORVEXSIM_API int OrvexSim_wireModelled(void) {
  Bus& b = detail::bus();
  std::lock_guard lock(b.mutex);
  return b.wire.modelled() ? 1 : 0;
}

ORVEXSIM_API OrvexSim_CanStatus OrvexSim_canStatus(void) {
  detail::connect();
  const detail::WireStatus status = detail::wireStatus();
  // Only the utilisation and the transmit-full figure come from the wire; the other three fields
  // are constant zeros.
  return {static_cast<float>(status.utilisation), 0, status.transmitFull, 0, 0};
}

}  // extern "C"

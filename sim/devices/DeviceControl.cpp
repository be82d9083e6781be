// The control interface of the simulated controllers (sim/devices/OrvexSim.h).
#include <type_traits>
#include <mutex>

#include "sim/devices/OrvexSim.h"
#include "sim/devices/Board.h"
#include "sim/devices/Bus.h"
#include "sim/devices/Connect.h"
#include "sim/devices/ControllerValues.h"

namespace OrvexSim {
namespace {

using detail::Bus;
using detail::Channel;
using detail::Device;

// The largest number that fits the six low bits of a frame identifier, which remove masks with
// 0x3F.
constexpr int kHighestDeviceNumber = 63;

// Runs `act` on the controller at `deviceNumber`, brought up to now, under the
// bus's lock; without one, does nothing and gives a zero result.
template <typename Act>
auto withDevice(int deviceNumber, Act act) {
  using Result = std::invoke_result_t<Act, Device&>;
  // Result() is false for a bool, zero for a number and nothing at all for void, so one template
  // serves both the getters and the setters.
  Bus& b = detail::bus();
  std::unique_lock lock(b.mutex);
  // Declared after `lock`, so it is destroyed first: it notes the changed values while the mutex
  // is still held, then unlocks. The result of `act` has been computed by then.
  const detail::PublishOnLeaving publish(b, lock, detail::kEveryController);
  // All controllers are advanced, not just the one asked for, because leaving publishes the values
  // of every one.
  detail::advanceAll(b, Clock::now());
  const auto found = b.devices.find(deviceNumber);
  if (found == b.devices.end()) return Result();
  return act(found->second);
}

// As withDevice, for one channel of the controller.
template <typename Act>
auto withChannel(int deviceNumber, int channel, Act act) {
  using Result = std::invoke_result_t<Act, Channel&>;
  // The inner lambda has the same Result, so a missing controller and a missing channel give the
  // caller the same zero.
  return withDevice(deviceNumber, [&](Device& device) {
    Channel* found = detail::channelAt(device, channel);
    return found == nullptr ? Result() : act(*found);
  });
}

bool add(detail::Model model, int deviceNumber) {
  if (deviceNumber < 0 || deviceNumber > kHighestDeviceNumber) return false;
  // Comes before the controller exists and outside the bus's lock; the platform must be started
  // before a SimDevice can be shown on it.
  detail::connect();
  {
    Bus& b = detail::bus();
    std::lock_guard lock(b.mutex);
    const auto now = Clock::now();
    detail::advanceAll(b, now);
    // A controller already at this number is replaced whole: settings, overrides and encoder count
    // start afresh, even when the model is the same.
    b.devices[deviceNumber] = detail::makeDevice(model, static_cast<std::uint8_t>(deviceNumber), now);
    detail::noteDevices(b);
  }
  // Takes the bus's mutex itself, and a std::mutex cannot be locked twice by one thread, so the
  // block above has to end first.
  detail::showController(deviceNumber);
  detail::startTicking();
  return true;
}

}  // namespace

bool addQuad(int deviceNumber) { return add(detail::Model::Quad, deviceNumber); }

bool addSmall(int deviceNumber) { return add(detail::Model::Small, deviceNumber); }

void remove(int deviceNumber) {
  // Must stay above the lock guard: destruction runs in reverse order, so the mutex is free when
  // showController locks it. It then finds no controller at the number and frees its SimDevice.
  const detail::ShowOnLeaving show(deviceNumber);
  Bus& b = detail::bus();
  std::lock_guard lock(b.mutex);
  b.devices.erase(deviceNumber);
  detail::noteDevices(b);
  // The low six bits of a stored frame's identifier are the device number: one ending in 0x05
  // belongs to controller 5. Left in place, these frames would outlive their controller.
  std::erase_if(b.periodic, [&](const auto& frame) { return static_cast<int>(frame.first & 0x3F) == deviceNumber; });
}

void removeAll() {
  {
    Bus& b = detail::bus();
    std::lock_guard lock(b.mutex);
    b.devices.clear();
    detail::noteDevices(b);
    b.periodic.clear();
  }
  // Called after the block for the same reason as in add: it locks the bus's mutex itself.
  detail::hideControllers();
  detail::removeBoard();
}

bool present(int deviceNumber) {
  // The lambda runs only when a controller was found; otherwise the zero result, false, is the
  // answer.
  return withDevice(deviceNumber, [](Device&) { return true; });
}

void setFirmwareVersion(int deviceNumber, std::uint8_t major, std::uint8_t minor,
                        std::uint8_t patch) {
  withDevice(deviceNumber, [&](Device& device) { device.firmware = {major, minor, patch}; });
}

void setHardwareVersion(int deviceNumber, std::uint8_t version) {
  withDevice(deviceNumber, [&](Device& device) { device.hardwareVersion = version; });
}

void setSerialNumber(int deviceNumber, std::uint32_t first, std::uint32_t second,
                     std::uint32_t third) {
  withDevice(deviceNumber, [&](Device& device) { device.serial = {first, second, third}; });
}

void setTemperature(int deviceNumber, double celsius) {
  withDevice(deviceNumber, [&](Device& device) { device.temperature = celsius; });
}

double temperature(int deviceNumber) {
  return withDevice(deviceNumber, [](Device& device) { return device.temperature; });
}

int frequency(int deviceNumber) {
  return withDevice(deviceNumber, [](Device& device) { return int{device.frequency}; });
}

bool heartbeatActive(int deviceNumber) {
  return withDevice(deviceNumber, [](Device& device) { return device.outputsEnabled; });
}

double command(int deviceNumber, int channel) {
  // Zero can mean a stopped motor, a missing controller or a channel outside the model's range;
  // `present` tells the first two apart.
  return withChannel(deviceNumber, channel, [](Channel& c) { return c.motor.command; });
}

double motorRpm(int deviceNumber, int channel) {
  // Gives the motor model's speed even while an RPM override is set, unlike motorCurrent, where
  // the override wins.
  return withChannel(deviceNumber, channel, [](Channel& c) { return c.motor.rpm; });
}

double motorCurrent(int deviceNumber, int channel) {
  return withChannel(deviceNumber, channel, [](Channel& c) {
    return c.currentOverride.value_or(detail::current(c.motor));
  });
}

std::int32_t encoderCount(int deviceNumber, int channel) {
  return withChannel(deviceNumber, channel, [](Channel& c) { return detail::encoderTicks(c.motor); });
}

void setEncoderCount(int deviceNumber, int channel, std::int32_t count) {
  // Moves only the position; speed and command stay, so a turning motor counts on from `count`.
  withChannel(deviceNumber, channel, [&](Channel& c) { detail::setEncoderTicks(c.motor, count); });
}

void setCurrentOverride(int deviceNumber, int channel, double amps) {
  // Replaces what is reported, not what the motor does: the model runs on underneath, and clearing
  // the override shows its present current again.
  withChannel(deviceNumber, channel, [&](Channel& c) { c.currentOverride = amps; });
}

void clearCurrentOverride(int deviceNumber, int channel) {
  withChannel(deviceNumber, channel, [](Channel& c) { c.currentOverride.reset(); });
}

void setRpmOverride(int deviceNumber, int channel, double rpm) {
  withChannel(deviceNumber, channel, [&](Channel& c) { c.rpmOverride = rpm; });
}

void clearRpmOverride(int deviceNumber, int channel) {
  withChannel(deviceNumber, channel, [](Channel& c) { c.rpmOverride.reset(); });
}

}  // namespace OrvexSim

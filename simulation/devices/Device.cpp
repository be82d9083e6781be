#include "simulation/devices/Device.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "protocol/Catalogue.h"

namespace OrvexSim::detail {
namespace {

// Speed frame: byte 1 = |speed| in percent, byte 2 set for >= 0, byte 3 for
// <= 0. Both set is zero; neither set (a speed that was not a number) is
// taken as zero too.
double speedCommand(const Bytes& data) {
  const double magnitude = std::min<int>(data[1], 100) / 100.0;
  if (data[2] == 1 && data[3] == 0) return magnitude;
  if (data[2] == 0 && data[3] == 1) return -magnitude;
  return 0.0;
}

void advanceMotors(Device& device, Micros to) {
  if (to <= device.advancedTo) return;
  const double seconds = static_cast<double>(to - device.advancedTo) / kMicrosPerSecond;
  // A mechanism given by a physics hook holds until its next state.
  for (Channel& channel : device.channels) {
    if (!channel.mechanism) advance(channel.motor, seconds);
  }
  device.advancedTo = to;
}

constexpr Micros kWatchdogMicros =
    std::chrono::duration_cast<std::chrono::microseconds>(kWatchdogTimeout).count();

// What the public header tells robot programs of the models.
static_assert(kQuadChannels == Orvex::rowOf(Model::Quad).channels);
static_assert(kQuadReplyPause == Orvex::rowOf(Model::Quad).pause);
static_assert(kSmallReplyPause == Orvex::rowOf(Model::Small).pause);
static_assert(kEncoderFramePeriod == Orvex::kPeriodicFramePeriod);

}  // namespace

Micros replyPauseOf(Model model) {
  return std::chrono::duration_cast<std::chrono::microseconds>(Orvex::rowOf(model).pause).count();
}

bool sendsPeriodic(Model model) { return Orvex::periodicReading(Orvex::rowOf(model)) != nullptr; }

Device makeDevice(Model model, std::uint8_t number, Micros now) {
  Device device;
  device.model = model;
  device.number = number;
  device.serial = {0, 0, number};
  device.advancedTo = now;
  return device;
}

int channelCount(Model model) { return Orvex::rowOf(model).channels; }

namespace {

// The channel index a frame's byte 0 names, or -1.
int indexOf(const Device& device, std::uint8_t indexByte) {
  // A model of one channel drives it whatever byte 0 says.
  const int channels = channelCount(device.model);
  if (channels == 1) return 0;
  return indexByte < channels ? indexByte : -1;
}

}  // namespace

Channel* channelOf(Device& device, std::uint8_t indexByte) {
  const int index = indexOf(device, indexByte);
  return index < 0 ? nullptr : &device.channels[static_cast<std::size_t>(index)];
}

const Channel* channelOf(const Device& device, std::uint8_t indexByte) {
  const int index = indexOf(device, indexByte);
  return index < 0 ? nullptr : &device.channels[static_cast<std::size_t>(index)];
}

Channel* channelAt(Device& device, int channel) {
  if (channel < 0 || channel >= channelCount(device.model)) return nullptr;
  return &device.channels[static_cast<std::size_t>(channel)];
}

void advance(Device& device, Micros now) {
  const Micros expiry = device.lastActiveHeartbeat + kWatchdogMicros;
  if (device.outputsEnabled && now >= expiry) {
    advanceMotors(device, expiry);
    for (Channel& channel : device.channels) channel.motor.command = 0.0;
    device.outputsEnabled = false;
  }
  advanceMotors(device, now);
}

void receive(Device& device, std::uint32_t api, const Bytes& data, Micros now) {
  namespace Api = Orvex::Api;
  switch (api) {
    case Api::configureFrequency:
      device.frequency = static_cast<std::uint16_t>(data[1] | data[2] << 8);
      return;
    case Api::heartbeatActive:
      device.outputsEnabled = true;
      device.lastActiveHeartbeat = now;
      return;
    default: break;
  }
  Channel* channel = channelOf(device, data[0]);
  if (channel == nullptr) return;
  switch (api) {
    case Api::setMotorSpeed:
      if (device.outputsEnabled) channel->motor.command = speedCommand(data);
      return;
    case Api::disableMotor: channel->motor.command = 0.0; return;
    case Api::resetEncoder: setChannelTicks(*channel, 0); return;
    default: return;
  }
}

ReplyTiming nextReplyTiming(Device& device) {
  if (device.replyTimings.empty()) return {};
  const ReplyTiming timing = device.replyTimings[device.nextTiming % device.replyTimings.size()];
  device.nextTiming = (device.nextTiming + 1) % device.replyTimings.size();
  return timing;
}

double channelRpm(const Channel& channel) {
  return channel.mechanism ? channel.mechanism->rpm : channel.motor.rpm;
}

double channelCurrent(const Channel& channel) {
  if (channel.mechanism && channel.mechanism->amps) return *channel.mechanism->amps;
  return current(channel.motor);
}

double reportedCurrent(const Channel& channel) {
  return channel.currentOverride.value_or(channelCurrent(channel));
}

namespace {

// The mechanism's position in whole ticks; beyond the counter's range it
// wraps as the counter does.
std::int64_t ticksOf(const Mechanism& mechanism) {
  constexpr double kLimit = 9.0e18;
  const double ticks = std::trunc(mechanism.rotations * kTicksPerRevolution);
  return std::isfinite(ticks) ? static_cast<std::int64_t>(std::clamp(ticks, -kLimit, kLimit)) : 0;
}

}  // namespace

std::int32_t channelTicks(const Channel& channel) {
  if (!channel.mechanism) return encoderTicks(channel.motor);
  const auto ticks = static_cast<std::uint64_t>(ticksOf(*channel.mechanism) - channel.mechanismZero);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ticks));
}

void setChannelTicks(Channel& channel, std::int32_t ticks) {
  setEncoderTicks(channel.motor, ticks);
  if (channel.mechanism) channel.mechanismZero = ticksOf(*channel.mechanism) - ticks;
}

// The motor takes the mechanism's speed and turns: the model's current
// follows from them, and the encoder counts from where it was zeroed.
void setMechanism(Channel& channel, const Mechanism& mechanism) {
  if (!channel.mechanism) channel.mechanismZero = ticksOf(mechanism) - encoderTicks(channel.motor);
  channel.mechanism = mechanism;
  channel.motor.rpm = mechanism.rpm;
  setEncoderTicks(channel.motor, channelTicks(channel));
}

void clearMechanism(Channel& channel) { channel.mechanism.reset(); }

}  // namespace OrvexSim::detail

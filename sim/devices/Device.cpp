/*
 * Models how one controller behaves between and upon frames. Time moves in explicit steps: a
 * caller first runs advance up to now, which settles the watchdog and the motors, and then hands a
 * frame to receive, which changes the command, heartbeat, frequency or encoder. Frame handling
 * names channels by byte 0, while the control interface goes through channelAt with its stricter
 * bounds. No locking happens here; the functions work on the Device they are given.
 */
#include "sim/devices/Device.h"

#include <algorithm>
#include <chrono>

#include "protocol/Catalogue.h"

namespace OrvexSim::detail {
namespace {

// Speed frame: byte 1 = |speed| in percent, byte 2 set for >= 0, byte 3 for
// <= 0. Both set is zero; neither set (a speed that was not a number) is
// taken as zero too.
double speedCommand(const Bytes& data) {
  // A byte of 45 gives 0.45; anything above 100, such as 150, is held at full command, 1.0.
  const double magnitude = std::min<int>(data[1], 100) / 100.0;
  if (data[2] == 1 && data[3] == 0) return magnitude;
  if (data[2] == 0 && data[3] == 1) return -magnitude;
  return 0.0;
}

void advanceMotors(Device& device, Clock::time_point to) {
  // A time at or before advancedTo changes nothing, so the motors never run backwards and no
  // interval is counted twice.
  const double seconds = std::chrono::duration<double>(to - device.advancedTo).count();
  if (seconds <= 0.0) return;
  for (Channel& channel : device.channels) advance(channel.motor, seconds);
  device.advancedTo = to;
}

}  // namespace

Device makeDevice(Model model, std::uint8_t number, Clock::time_point now) {
  Device device;
  device.model = model;
  device.number = number;
  device.serial = {0, 0, number};
  device.advancedTo = now;
  device.nextEncoderFrame = now + kEncoderFramePeriod;
  return device;
}

int channelCount(Model model) { return model == Model::Quad ? kQuadChannels : 1; }

namespace {

// The channel index a frame's byte 0 names, or -1.
int indexOf(const Device& device, std::uint8_t indexByte) {
  // The single-channel model has one motor whatever byte 0 says.
  if (device.model == Model::Small) return 0;
  return indexByte < kQuadChannels ? indexByte : -1;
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

void advance(Device& device, Clock::time_point now) {
  // When the watchdog ran out between two calls, the step is split at the expiry: the motors run
  // on the old command until then and coast from there to `now`. One undivided step would make the
  // result depend on how often this is called.
  const Clock::time_point expiry = device.lastActiveHeartbeat + kWatchdogTimeout;
  if (device.outputsEnabled && now >= expiry) {
    advanceMotors(device, expiry);
    for (Channel& channel : device.channels) channel.motor.command = 0.0;
    device.outputsEnabled = false;
  }
  advanceMotors(device, now);
}

void receive(Device& device, std::uint32_t api, const Bytes& data, Clock::time_point now) {
  namespace Api = Orvex::Api;
  switch (api) {
    case Api::configureFrequency:
      // Low byte first: data[1] = 0x20 and data[2] = 0x4E give 0x4E20, 20000.
      device.frequency = static_cast<std::uint16_t>(data[1] | data[2] << 8);
      return;
    case Api::heartbeatActive:
      // Commands zeroed by the watchdog are not restored; a motor turns again only after a new
      // speed frame.
      device.outputsEnabled = true;
      device.lastActiveHeartbeat = now;
      return;
    default: break;
  }
  Channel* channel = channelOf(device, data[0]);
  if (channel == nullptr) return;
  switch (api) {
    case Api::setMotorSpeed:
      // Without an active heartbeat the frame is dropped, not kept for later.
      if (device.outputsEnabled) channel->motor.command = speedCommand(data);
      return;
    case Api::disableMotor: channel->motor.command = 0.0; return;
    case Api::resetEncoder: setEncoderTicks(channel->motor, 0); return;
    default: return;
  }
}

}  // namespace OrvexSim::detail

// One simulated controller: its identity, its channels and its watchdog.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "sim/devices/OrvexSim.h"
#include "sim/devices/Motor.h"

namespace OrvexSim::detail {

enum class Model { Quad, Small };

struct Channel {
  Motor motor;
  std::optional<double> currentOverride;  // amps
  std::optional<double> rpmOverride;
};

struct Device {
  Model model = Model::Quad;
  std::uint8_t number = 0;
  std::array<std::uint8_t, 3> firmware{1, 0, 0};
  std::uint8_t hardwareVersion = 1;
  std::array<std::uint32_t, 3> serial{};
  double temperature = 25.0;
  std::uint16_t frequency = 0;
  std::array<Channel, kQuadChannels> channels{};  // the single-channel model uses [0]
  bool outputsEnabled = false;                    // an active heartbeat within the watchdog time
  Clock::time_point lastActiveHeartbeat{};
  Clock::time_point advancedTo{};
  Clock::time_point nextEncoderFrame{};
};

// A frame a controller sends: an answer to a request or a periodic frame.
struct Outgoing {
  std::uint32_t api;
  Bytes data;
};

Device makeDevice(Model model, std::uint8_t number, Clock::time_point now);

int channelCount(Model model);
// The channel a frame's byte 0 names, or null when the model has no such one.
Channel* channelOf(Device& device, std::uint8_t indexByte);
const Channel* channelOf(const Device& device, std::uint8_t indexByte);
// The channel `channel` of the control interface, or null.
Channel* channelAt(Device& device, int channel);

// Runs the motors and the watchdog up to `now`.
void advance(Device& device, Clock::time_point now);

// Acts on a command or heartbeat (the device has been advanced to `now`).
void receive(Device& device, std::uint32_t api, const Bytes& data, Clock::time_point now);

// The replies to a request, empty when the model does not serve it.
std::vector<Outgoing> answer(const Device& device, std::uint32_t api, const Bytes& request);

// The four-channel model's periodic encoder frames, one per channel.
std::vector<Outgoing> encoderFrames(const Device& device);

}  // namespace OrvexSim::detail

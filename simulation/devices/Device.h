// One simulated controller: its identity, its channels, its watchdog and how
// it times its replies.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/Models.h"
#include "simulation/devices/Motor.h"
#include "simulation/devices/OrvexSim.h"
#include "simulation/devices/Time.h"

namespace OrvexSim::detail {

using Bytes = std::array<std::uint8_t, 8>;

// What sets each model apart is its row (protocol/Models.h).
using Model = Orvex::Model;

// Request sent to reply on the bus.
Micros replyPauseOf(Model model);
// Whether it sends periodic frames, every kEncoderFramePeriod.
bool sendsPeriodic(Model model);

inline constexpr Micros kNever = std::numeric_limits<Micros>::min();

// A team's physics model's state of a channel's mechanism.
struct Mechanism {
  double rpm;
  double rotations;
  std::optional<double> amps;
};

struct Channel {
  Motor motor;
  std::optional<double> currentOverride;  // amps
  std::optional<double> rpmOverride;
  std::optional<Mechanism> mechanism;
  std::int64_t mechanismZero = 0;  // the mechanism's ticks where the encoder reads 0
};

struct Device {
  Model model = Model::Quad;
  std::uint8_t number = 0;
  std::array<std::uint8_t, 3> firmware{1, 0, 0};
  std::uint8_t hardwareVersion = 1;
  std::array<std::uint32_t, 3> serial{};
  double temperature = 25.0;
  std::uint16_t frequency = 0;
  std::array<Channel, Orvex::kMostChannels> channels{};  // its model's first ones
  bool outputsEnabled = false;                    // an active heartbeat within the watchdog time
  Micros lastActiveHeartbeat = kNever;
  Micros advancedTo = 0;
  std::vector<ReplyTiming> replyTimings;  // cycled request by request; empty: on time
  std::size_t nextTiming = 0;
};

// A frame a controller sends: an answer to a request or a periodic frame.
struct Outgoing {
  std::uint32_t api;
  Bytes data;
};

Device makeDevice(Model model, std::uint8_t number, Micros now);

int channelCount(Model model);
// The channel a frame's byte 0 names, or null when the model has no such one.
Channel* channelOf(Device& device, std::uint8_t indexByte);
const Channel* channelOf(const Device& device, std::uint8_t indexByte);
// The channel `channel` of the control interface, or null.
Channel* channelAt(Device& device, int channel);

// Runs the motors and the watchdog up to `now`.
void advance(Device& device, Micros now);

// Acts on a command or heartbeat (the device has been advanced to `now`).
void receive(Device& device, std::uint32_t api, const Bytes& data, Micros now);

// The replies to a request, empty when the model does not serve it.
std::vector<Outgoing> answer(const Device& device, std::uint32_t api, const Bytes& request);

// The model's periodic frames (the four-channel model's encoder counts), one per channel.
std::vector<Outgoing> periodicFrames(const Device& device);

// How the next request answered is timed: the next of the device's reply
// timings, or on time.
ReplyTiming nextReplyTiming(Device& device);

// What a channel reports: its speed (rpm), current (amps) and encoder ticks,
// from the mechanism where one is set, else from the motor model.
double channelRpm(const Channel& channel);
double channelCurrent(const Channel& channel);
// The current the channel reports everywhere (its current query, its
// SimDevice value, OrvexSim::motorCurrent): the override where one is set,
// else channelCurrent.
double reportedCurrent(const Channel& channel);
std::int32_t channelTicks(const Channel& channel);
void setChannelTicks(Channel& channel, std::int32_t ticks);
void setMechanism(Channel& channel, const Mechanism& mechanism);
void clearMechanism(Channel& channel);

}  // namespace OrvexSim::detail

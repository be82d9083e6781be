// What a simulated controller answers, each reply encoded from the device's
// state in the frame layout its model sends.
#include <algorithm>
#include <cmath>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "simulation/devices/Device.h"

namespace OrvexSim::detail {
namespace {

namespace Api = Orvex::Api;

using Orvex::kQuadModelCode;
using Orvex::kSmallModelCode;

// `value` rounded to a whole number in 0 to `highest`; not-a-number gives 0.
long bounded(double value, long highest) {
  if (!(value > 0.0)) return 0;
  return std::min(std::lround(std::min(value, static_cast<double>(highest))), highest);
}

// Byte 0 whole units, byte 1 hundredths: the four-channel current and the
// temperature.
Bytes hundredths(double value) {
  const long total = bounded(value * 100.0, 255 * 100 + 99);
  return {static_cast<std::uint8_t>(total / 100), static_cast<std::uint8_t>(total % 100)};
}

// The single-channel model sends its current as two whole-amp bytes that add
// up: byte 0 up to 255 A, the rest in byte 1.
Bytes wholeAmps(double amps) {
  const long total = bounded(amps, 2 * 255);
  const long low = std::min(total, 255L);
  return {static_cast<std::uint8_t>(low), static_cast<std::uint8_t>(total - low)};
}

Bytes word(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

double reportedCurrent(const Channel& channel) {
  return channel.currentOverride.value_or(channelCurrent(channel));
}

double reportedRpm(const Channel& channel) {
  return channel.rpmOverride.value_or(std::fabs(channelRpm(channel)));
}

std::vector<Outgoing> channelAnswer(const Device& device, std::uint32_t api, const Bytes& request) {
  const Channel* channel = channelOf(device, request[0]);
  if (channel == nullptr) return {};
  const bool quad = device.model == Model::Quad;
  switch (api) {
    case Api::currentQuery: {
      const double amps = reportedCurrent(*channel);
      return {{Api::currentReply, quad ? hundredths(amps) : wholeAmps(amps)}};
    }
    case Api::speedQuery: {
      if (!quad) return {};
      const auto rpm = static_cast<std::uint16_t>(bounded(reportedRpm(*channel), 65535));
      return {{Api::speedReply, {static_cast<std::uint8_t>(rpm), static_cast<std::uint8_t>(rpm >> 8)}}};
    }
    case Api::encoderCountQuery:
      if (quad) return {};
      return {{Api::encoderCountReply,
               word(static_cast<std::uint32_t>(channelTicks(*channel)))}};
    default: return {};
  }
}

}  // namespace

std::vector<Outgoing> answer(const Device& device, std::uint32_t api, const Bytes& request) {
  const bool quad = device.model == Model::Quad;
  switch (api) {
    case Api::deviceNumberQuery: return {{Api::deviceNumberReply, {device.number}}};
    case Api::firmwareQuery:
      return {{Api::firmwareReply, {device.firmware[0], device.firmware[1], device.firmware[2]}}};
    case Api::hardwareQuery:
      return {{Api::hardwareReply,
               {quad ? kQuadModelCode : kSmallModelCode, device.hardwareVersion}}};
    case Api::serialQuery:
      return {{Api::serialReply1, word(device.serial[0])},
              {Api::serialReply2, word(device.serial[1])},
              {Api::serialReply3, word(device.serial[2])}};
    case Api::frequencyQuery:
      return {{Api::frequencyReply, {static_cast<std::uint8_t>(device.frequency & 0xFF)}}};
    case Api::temperatureQuery:
      if (!quad) return {};
      return {{Api::temperatureReply, hundredths(device.temperature)}};
    default: return channelAnswer(device, api, request);
  }
}

std::vector<Outgoing> encoderFrames(const Device& device) {
  std::vector<Outgoing> frames;
  if (!modelOf(device.model).periodicEncoders) return frames;
  for (std::uint32_t channel = 0; channel < kQuadChannels; ++channel) {
    frames.push_back({Api::encoderPeriodic0 + channel,
                      word(static_cast<std::uint32_t>(channelTicks(device.channels[channel])))});
  }
  return frames;
}

}  // namespace OrvexSim::detail

// What a simulated controller answers, each reply encoded from the device's
// state in the frame layout its model's row gives (protocol/Models.h), with
// the simulation's own arithmetic.
#include <algorithm>
#include <cmath>

#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "protocol/Models.h"
#include "simulation/devices/Device.h"

namespace OrvexSim::detail {
namespace {

namespace Api = Orvex::Api;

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

Bytes rpmBytes(double rpm) {
  const auto bounds = static_cast<std::uint16_t>(bounded(rpm, 65535));
  return {static_cast<std::uint8_t>(bounds), static_cast<std::uint8_t>(bounds >> 8)};
}

double reportedRpm(const Channel& channel) {
  return channel.rpmOverride.value_or(std::fabs(channelRpm(channel)));
}

// What the device reports of a quantity, in its unit.
double reported(const Device& device, const Channel& channel, Orvex::Quantity quantity) {
  switch (quantity) {
    case Orvex::Quantity::Current: return reportedCurrent(channel);
    case Orvex::Quantity::Speed: return reportedRpm(channel);
    case Orvex::Quantity::Temperature: return device.temperature;
    case Orvex::Quantity::EncoderTicks: return channelTicks(channel);
  }
  return 0.0;
}

Bytes encoded(Orvex::Decoding decoding, double value) {
  switch (decoding) {
    case Orvex::Decoding::QuadCurrent:
    case Orvex::Decoding::Temperature: return hundredths(value);
    case Orvex::Decoding::SmallCurrent: return wholeAmps(value);
    case Orvex::Decoding::SpeedRpm: return rpmBytes(value);
    case Orvex::Decoding::EncoderCount:
      return word(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
  }
  return {};
}

// A reading's reply: of the channel byte 0 names where the reading has one
// per channel (none for a channel the model lacks), else of the controller.
std::vector<Outgoing> readingAnswer(const Device& device, const Orvex::Reading& reading,
                                    const Bytes& request) {
  const Channel* channel = reading.perChannel ? channelOf(device, request[0]) : &device.channels[0];
  if (channel == nullptr) return {};
  return {{reading.reply, encoded(reading.decoding, reported(device, *channel, reading.quantity))}};
}

}  // namespace

std::vector<Outgoing> answer(const Device& device, std::uint32_t api, const Bytes& request) {
  const Orvex::ModelRow& row = Orvex::rowOf(device.model);
  switch (api) {
    case Api::deviceNumberQuery: return {{Api::deviceNumberReply, {device.number}}};
    case Api::firmwareQuery:
      return {{Api::firmwareReply, {device.firmware[0], device.firmware[1], device.firmware[2]}}};
    case Api::hardwareQuery: return {{Api::hardwareReply, {row.code, device.hardwareVersion}}};
    case Api::serialQuery:
      return {{Api::serialReply1, word(device.serial[0])},
              {Api::serialReply2, word(device.serial[1])},
              {Api::serialReply3, word(device.serial[2])}};
    case Api::frequencyQuery:
      return {{Api::frequencyReply, {static_cast<std::uint8_t>(device.frequency & 0xFF)}}};
    default: break;
  }
  const Orvex::Reading* reading = Orvex::readingAskedBy(row, api);
  return reading == nullptr ? std::vector<Outgoing>{} : readingAnswer(device, *reading, request);
}

std::vector<Outgoing> periodicFrames(const Device& device) {
  std::vector<Outgoing> frames;
  const Orvex::Reading* periodic = Orvex::periodicReading(Orvex::rowOf(device.model));
  if (periodic == nullptr) return frames;
  for (int channel = 0; channel < Orvex::cellsOf(Orvex::rowOf(device.model), *periodic); ++channel) {
    const Channel& at = device.channels[static_cast<std::size_t>(channel)];
    frames.push_back({periodic->reply + static_cast<std::uint32_t>(channel),
                      encoded(periodic->decoding, reported(device, at, periodic->quantity))});
  }
  return frames;
}

}  // namespace OrvexSim::detail

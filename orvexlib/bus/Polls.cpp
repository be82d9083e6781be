#include "orvexlib/bus/Polls.h"

#include "orvexlib/devices/Slot.h"
#include "protocol/Catalogue.h"

namespace OrvexLib {
namespace {

namespace Api = Orvex::Api;

constexpr Poll channelPoll(int cell, std::uint32_t request, int channel, std::uint32_t reply,
                           Decoding decoding) {
  return {cell, request, static_cast<signed char>(channel), {reply, 0, 0}, 1, decoding};
}

constexpr Poll plainPoll(int cell, std::uint32_t request, std::uint32_t reply, Decoding decoding) {
  return channelPoll(cell, request, 0, reply, decoding);
}

constexpr Poll textPoll(int cell, std::uint32_t request, std::uint32_t reply, Decoding decoding) {
  Poll poll = plainPoll(cell, request, reply, decoding);
  poll.slow = true;
  return poll;
}

constexpr Poll serialPoll(int cell) {
  return {cell, Api::serialQuery, 0, {Api::serialReply1, Api::serialReply2, Api::serialReply3}, 3,
          Decoding::Serial, true};
}

template <std::uint32_t Request, std::uint32_t Reply, Decoding D, int Cell0>
constexpr std::array<Poll, 4> fourChannels() {
  return {channelPoll(Cell0, Request, 0, Reply, D), channelPoll(Cell0 + 1, Request, 1, Reply, D),
          channelPoll(Cell0 + 2, Request, 2, Reply, D),
          channelPoll(Cell0 + 3, Request, 3, Reply, D)};
}

constexpr auto kQuadCurrents =
    fourChannels<Api::currentQuery, Api::currentReply, Decoding::QuadCurrent, Cells::kQuadCurrent>();
constexpr auto kQuadSpeeds =
    fourChannels<Api::speedQuery, Api::speedReply, Decoding::SpeedRpm, Cells::kQuadSpeed>();
constexpr Poll kQuadTemperature[] = {
    plainPoll(Cells::kQuadTemperature, Api::temperatureQuery, Api::temperatureReply,
             Decoding::Temperature)};
constexpr Poll kQuadFirmware[] = {
    textPoll(Cells::kQuadTexts, Api::firmwareQuery, Api::firmwareReply, Decoding::Firmware)};
constexpr Poll kQuadHardware[] = {
    textPoll(Cells::kQuadTexts + 1, Api::hardwareQuery, Api::hardwareReply, Decoding::Hardware)};
constexpr Poll kQuadSerial[] = {serialPoll(Cells::kQuadTexts + 2)};

constexpr Poll kSmallCurrent[] = {
    channelPoll(Cells::kSmallCurrent, Api::currentQuery, 0, Api::currentReply,
                Decoding::SmallCurrent)};
constexpr Poll kSmallTicks[] = {
    plainPoll(Cells::kSmallTicks, Api::encoderCountQuery, Api::encoderCountReply,
             Decoding::EncoderCount)};
constexpr Poll kSmallFirmware[] = {
    textPoll(Cells::kSmallTexts, Api::firmwareQuery, Api::firmwareReply, Decoding::Firmware)};
constexpr Poll kSmallHardware[] = {
    textPoll(Cells::kSmallTexts + 1, Api::hardwareQuery, Api::hardwareReply, Decoding::Hardware)};
constexpr Poll kSmallSerial[] = {serialPoll(Cells::kSmallTexts + 2)};

constexpr Lane kQuadLanes[] = {kQuadCurrents, kQuadSpeeds, kQuadTemperature,
                               kQuadFirmware, kQuadHardware, kQuadSerial};
constexpr Lane kSmallLanes[] = {kSmallCurrent, kSmallTicks, kSmallFirmware, kSmallHardware,
                                kSmallSerial};
static_assert(std::size(kQuadLanes) <= kMostLanes && std::size(kSmallLanes) <= kMostLanes);

}  // namespace

std::span<const Lane> lanesOf(Kind kind) {
  switch (kind) {
    case Kind::Quad: return kQuadLanes;
    case Kind::Small: return kSmallLanes;
    case Kind::Board: break;
  }
  return {};
}

void decode(Decoding decoding, const std::array<Orvex::Frame, 3>& replies, double& value,
            Words& words) {
  const Orvex::Frame& reply = replies[0];
  value = 0.0;
  words = {};
  switch (decoding) {
    case Decoding::QuadCurrent: value = Orvex::quadCurrent(reply); break;
    case Decoding::SmallCurrent: value = Orvex::smallCurrent(reply); break;
    case Decoding::Temperature: value = Orvex::temperature(reply); break;
    case Decoding::SpeedRpm: value = Orvex::speedRpm(reply); break;
    case Decoding::EncoderCount: value = Orvex::encoderCount(reply); break;
    case Decoding::Firmware: {
      const Orvex::Firmware firmware = Orvex::firmware(reply);
      words = {firmware.major, firmware.minor, firmware.patch};
      break;
    }
    case Decoding::Hardware: {
      const Orvex::Hardware hardware = Orvex::hardware(reply);
      words = {hardware.model, hardware.version, 0};
      break;
    }
    case Decoding::Serial:
      words = {Orvex::serialWord(replies[0]), Orvex::serialWord(replies[1]),
               Orvex::serialWord(replies[2])};
      break;
  }
}

std::uint8_t bytesNeeded(Decoding decoding) {
  switch (decoding) {
    case Decoding::QuadCurrent:
    case Decoding::SmallCurrent:
    case Decoding::Temperature:
    case Decoding::SpeedRpm:
    case Decoding::Hardware: return 2;
    case Decoding::Firmware: return 3;
    case Decoding::EncoderCount:
    case Decoding::Serial: return 4;
  }
  return Orvex::kFrameLength;
}

std::uint32_t encoderFrameOf(int channel) {
  return Api::encoderPeriodic0 + static_cast<std::uint32_t>(channel);
}

int encoderCellOf(int channel) { return Cells::kQuadTicks + channel; }

}  // namespace OrvexLib

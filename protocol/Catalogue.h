// The CAN protocol between this library and the motor controllers: the
// identifier layout and every message the library sends or reads.
//
// A 29-bit identifier is  device type (bits 24-28) | manufacturer (16-23) |
// API number (6-15) | device number (0-5). The link is given the identifier
// base of a message and adds the device number. The messages are those of
// protocol/orvex.dbc, their one description (protocol/OrvexDbc.h is written
// from it at build time): the API numbers, the device type and the maker are
// read from its identifiers here, and the checks at the end fail the build
// where the file breaks a rule the code relies on. Shared by the link and
// the simulated controllers.
#pragma once

#include <cstdint>

#include "protocol/OrvexDbc.h"

namespace Orvex {

constexpr std::uint32_t kIdentifierMask = 0x1FFFFFFF;  // all 29 bits must match
constexpr std::uint8_t kFrameLength = 8;               // every frame sent has 8 bytes

// The API number and the device number of an identifier.
constexpr std::uint32_t apiOf(std::uint32_t identifier) { return (identifier >> 6) & 0x3FF; }
constexpr std::uint32_t deviceNumberOf(std::uint32_t identifier) { return identifier & 0x3F; }

// The highest device number an identifier carries.
constexpr std::int32_t kHighestIdentifierDevice = 0x3F;

// The controllers' maker code and device type (motor controller), as every
// identifier of the file carries them (checked below).
constexpr std::int32_t kManufacturer =
    static_cast<std::int32_t>((Dbc::kMessages[0].identifier >> 16) & 0xFF);
constexpr std::int32_t kDeviceType =
    static_cast<std::int32_t>((Dbc::kMessages[0].identifier >> 24) & 0x1F);

// API numbers. A reply's number is its request's plus one.
namespace Api {
constexpr std::uint32_t deviceNumberQuery = apiOf(Dbc::DeviceNumberQuery::kIdentifier);
constexpr std::uint32_t deviceNumberReply = apiOf(Dbc::DeviceNumberReply::kIdentifier);
constexpr std::uint32_t firmwareQuery = apiOf(Dbc::FirmwareQuery::kIdentifier);
constexpr std::uint32_t firmwareReply = apiOf(Dbc::FirmwareReply::kIdentifier);
constexpr std::uint32_t hardwareQuery = apiOf(Dbc::HardwareQuery::kIdentifier);
constexpr std::uint32_t hardwareReply = apiOf(Dbc::HardwareReply::kIdentifier);
constexpr std::uint32_t serialQuery = apiOf(Dbc::SerialQuery::kIdentifier);
constexpr std::uint32_t serialReply1 = apiOf(Dbc::SerialReply1::kIdentifier);
constexpr std::uint32_t serialReply2 = apiOf(Dbc::SerialReply2::kIdentifier);
constexpr std::uint32_t serialReply3 = apiOf(Dbc::SerialReply3::kIdentifier);
constexpr std::uint32_t configureFrequency = apiOf(Dbc::ConfigureFrequency::kIdentifier);
constexpr std::uint32_t frequencyQuery = apiOf(Dbc::FrequencyQuery::kIdentifier);
constexpr std::uint32_t frequencyReply = apiOf(Dbc::FrequencyReply::kIdentifier);
constexpr std::uint32_t disableMotor = apiOf(Dbc::DisableMotor::kIdentifier);
constexpr std::uint32_t setMotorSpeed = apiOf(Dbc::SetMotorSpeed::kIdentifier);
constexpr std::uint32_t currentQuery = apiOf(Dbc::CurrentQuery::kIdentifier);
constexpr std::uint32_t currentReply = apiOf(Dbc::CurrentReply::kIdentifier);
// The single-channel model's.
constexpr std::uint32_t encoderCountQuery = apiOf(Dbc::EncoderCountQuery::kIdentifier);
constexpr std::uint32_t encoderCountReply = apiOf(Dbc::EncoderCountReply::kIdentifier);
constexpr std::uint32_t resetEncoder = apiOf(Dbc::ResetEncoder::kIdentifier);
constexpr std::uint32_t heartbeatInactive = apiOf(Dbc::HeartbeatInactive::kIdentifier);
constexpr std::uint32_t heartbeatActive = apiOf(Dbc::HeartbeatActive::kIdentifier);
// The four-channel model's.
constexpr std::uint32_t temperatureQuery = apiOf(Dbc::TemperatureQuery::kIdentifier);
constexpr std::uint32_t temperatureReply = apiOf(Dbc::TemperatureReply::kIdentifier);
constexpr std::uint32_t speedQuery = apiOf(Dbc::SpeedQuery::kIdentifier);
constexpr std::uint32_t speedReply = apiOf(Dbc::SpeedReply::kIdentifier);
// Channels 0-3 of the four-channel model: encoderPeriodic0 + channel.
constexpr std::uint32_t encoderPeriodic0 = apiOf(Dbc::EncoderPeriodic0::kIdentifier);
constexpr std::uint32_t encoderPeriodic3 = apiOf(Dbc::EncoderPeriodic3::kIdentifier);
}  // namespace Api

// The identifier of `api` for device number 0.
constexpr std::uint32_t identifierBase(std::uint32_t api) {
  return (static_cast<std::uint32_t>(kDeviceType) << 24) |
         (static_cast<std::uint32_t>(kManufacturer) << 16) | (api << 6);
}

// The identifier of `api` for `deviceNumber` (0 to 63).
constexpr std::uint32_t identifierOf(std::uint32_t api, std::int32_t deviceNumber) {
  return identifierBase(api) + static_cast<std::uint32_t>(deviceNumber);
}

// The bytes of message `api` its signals reach into (0 for a message
// without signals, or no message of the file): what a frame of it must
// carry to be read.
constexpr std::uint8_t bytesOf(std::uint32_t api) {
  unsigned bytes = 0;
  for (const Dbc::Message& message : Dbc::kMessages) {
    if (apiOf(message.identifier) != api) continue;
    for (const Dbc::Signal& signal : message.signals) {
      const unsigned end = (signal.startBit + signal.length + 7) / 8;
      bytes = end > bytes ? end : bytes;
    }
  }
  return static_cast<std::uint8_t>(bytes);
}

// ---- What the code relies on of the file ---------------------------------

namespace CatalogueChecks {

// Each message is of device number 1 (the file's convention), of the
// controllers' device type and maker, and of a frame's length.
constexpr bool messagesAreTheControllers() {
  for (const Dbc::Message& message : Dbc::kMessages) {
    if (message.identifier != identifierOf(apiOf(message.identifier), 1)) return false;
    if (message.length != kFrameLength) return false;
  }
  return true;
}

constexpr bool apiNumbersDiffer() {
  for (std::size_t i = 0; i < Dbc::kMessages.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (apiOf(Dbc::kMessages[i].identifier) == apiOf(Dbc::kMessages[j].identifier)) return false;
    }
  }
  return true;
}

constexpr bool answers(std::uint32_t reply, std::uint32_t request) { return reply == request + 1; }

}  // namespace CatalogueChecks

static_assert(CatalogueChecks::messagesAreTheControllers(),
              "orvex.dbc: a message of another device number, device type, maker or length");
static_assert(CatalogueChecks::apiNumbersDiffer(), "orvex.dbc: two messages of one API number");
// A query waits for its request's API number + 1.
static_assert(CatalogueChecks::answers(Api::deviceNumberReply, Api::deviceNumberQuery) &&
                  CatalogueChecks::answers(Api::firmwareReply, Api::firmwareQuery) &&
                  CatalogueChecks::answers(Api::hardwareReply, Api::hardwareQuery) &&
                  CatalogueChecks::answers(Api::serialReply1, Api::serialQuery) &&
                  CatalogueChecks::answers(Api::frequencyReply, Api::frequencyQuery) &&
                  CatalogueChecks::answers(Api::currentReply, Api::currentQuery) &&
                  CatalogueChecks::answers(Api::encoderCountReply, Api::encoderCountQuery) &&
                  CatalogueChecks::answers(Api::temperatureReply, Api::temperatureQuery) &&
                  CatalogueChecks::answers(Api::speedReply, Api::speedQuery),
              "orvex.dbc: a reply whose API number is not its request's + 1");
static_assert(apiOf(Dbc::EncoderPeriodic1::kIdentifier) == Api::encoderPeriodic0 + 1 &&
                  apiOf(Dbc::EncoderPeriodic2::kIdentifier) == Api::encoderPeriodic0 + 2 &&
                  Api::encoderPeriodic3 == Api::encoderPeriodic0 + 3,
              "orvex.dbc: the encoder frames of channels 0-3 are not numbered one after the other");

}  // namespace Orvex

// The CAN protocol between this library and the motor controllers: the
// identifier layout and every message the library sends or reads.
//
// A 29-bit identifier is  device type (bits 24-28) | manufacturer (16-23) |
// API number (6-15) | device number (0-5). The link is given the identifier
// base of a message and adds the device number. Shared by the link and the
// simulated controllers.
#pragma once

#include <cstdint>

namespace Orvex {

constexpr std::int32_t kManufacturer = 12;  // the controllers' maker code
constexpr std::int32_t kDeviceType = 2;     // motor controller
constexpr std::uint32_t kIdentifierMask = 0x1FFFFFFF;  // all 29 bits must match
constexpr std::uint8_t kFrameLength = 8;               // every frame sent has 8 bytes

// API numbers. A reply's number is its request's plus one.
namespace Api {
constexpr std::uint32_t deviceNumberQuery = 0;
constexpr std::uint32_t deviceNumberReply = 1;
constexpr std::uint32_t firmwareQuery = 2;
constexpr std::uint32_t firmwareReply = 3;
constexpr std::uint32_t hardwareQuery = 4;
constexpr std::uint32_t hardwareReply = 5;
constexpr std::uint32_t serialQuery = 6;
constexpr std::uint32_t serialReply1 = 7;
constexpr std::uint32_t serialReply2 = 8;
constexpr std::uint32_t serialReply3 = 9;
constexpr std::uint32_t configureFrequency = 10;
constexpr std::uint32_t frequencyQuery = 11;
constexpr std::uint32_t frequencyReply = 12;
constexpr std::uint32_t disableMotor = 13;
constexpr std::uint32_t setMotorSpeed = 14;
constexpr std::uint32_t currentQuery = 15;
constexpr std::uint32_t currentReply = 16;
constexpr std::uint32_t encoderCountQuery = 17;  // single-channel model
constexpr std::uint32_t encoderCountReply = 18;
constexpr std::uint32_t resetEncoder = 19;
constexpr std::uint32_t heartbeatInactive = 20;
constexpr std::uint32_t heartbeatActive = 21;
constexpr std::uint32_t temperatureQuery = 23;  // four-channel model
constexpr std::uint32_t temperatureReply = 24;
constexpr std::uint32_t speedQuery = 25;  // four-channel model
constexpr std::uint32_t speedReply = 26;
constexpr std::uint32_t encoderPeriodic0 = 29;  // channels 0-3 are 29-32
constexpr std::uint32_t encoderPeriodic3 = 32;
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

}  // namespace Orvex

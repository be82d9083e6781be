// The payloads of the controllers' messages (catalogue in Catalogue.h): the
// bytes of each request and command, and how each reply reads. Every frame
// is 8 bytes, bytes not named are 0, multi-byte numbers are little-endian and
// single bytes unsigned. Everything that builds or reads a payload, in a
// driver or a device library, does it here.
//
// The simulated controllers encode their replies from physical units with
// their own arithmetic, so that a fault on either side shows in the tests.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace Orvex {

using Frame = std::array<std::uint8_t, 8>;

// ---- Requests and commands ----------------------------------------------

// |speed x 100| truncated toward zero to an unsigned 32-bit integer, saturating:
// NaN gives 0, 2^32 and beyond (and infinity) give 4294967295.
inline std::uint32_t speedMagnitude(double scaled) {
  const double magnitude = std::fabs(scaled);
  if (std::isnan(magnitude)) return 0;
  if (magnitude >= 4294967296.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(magnitude);
}

// [motor, 0, ...]: disable motor (API 13), the current and speed requests
// (15, 25), reset encoder (19). The single-channel model sends motor 0.
inline Frame motorFrame(signed char motor) {
  Frame frame{};
  frame[0] = static_cast<std::uint8_t>(motor);
  return frame;
}

// The frames with named bytes past byte 0 are built whole: GCC 12 compiles
// patching bytes into a zeroed frame to narrow stores and a wide reload, which
// stalls on x86 and was most of a speed command's cost.

// Configure motor frequency (API 10): [motor, frequency bits 0-7, bits 8-15, 0, ...].
inline Frame configurationFrame(signed char motor, std::int32_t frequency) {
  return {static_cast<std::uint8_t>(motor), static_cast<std::uint8_t>(frequency & 0xFF),
          static_cast<std::uint8_t>((frequency >> 8) & 0xFF), 0, 0, 0, 0, 0};
}

// Set motor speed (API 14): [motor, |speed x 100| low 8 bits, 1 if speed x 100
// >= 0, 1 if <= 0, 0, ...]. Zero sets both direction bytes, NaN neither.
inline Frame speedFrame(signed char motor, double speed) {
  const double scaled = speed * 100.0;
  return {static_cast<std::uint8_t>(motor),
          static_cast<std::uint8_t>(speedMagnitude(scaled) & 0xFF),
          static_cast<std::uint8_t>(scaled >= 0.0 ? 1 : 0),  // NaN compares false both ways
          static_cast<std::uint8_t>(scaled <= 0.0 ? 1 : 0),
          0, 0, 0, 0};
}

// ---- Replies and periodic frames ----------------------------------------

// Bytes 0-1 / 0-3, little-endian, read unsigned.
constexpr std::uint16_t readU16(const Frame& frame) {
  return static_cast<std::uint16_t>(frame[0] | (frame[1] << 8));
}
constexpr std::uint32_t readU32(const Frame& frame) {
  return static_cast<std::uint32_t>(frame[0]) | (static_cast<std::uint32_t>(frame[1]) << 8) |
         (static_cast<std::uint32_t>(frame[2]) << 16) |
         (static_cast<std::uint32_t>(frame[3]) << 24);
}

// Device number (API 1) and motor frequency (API 12): byte 0, 0-255. The
// frequency reply carries only the low byte of what API 10 configured.
constexpr std::uint8_t deviceNumber(const Frame& reply) { return reply[0]; }
constexpr std::uint8_t frequency(const Frame& reply) { return reply[0]; }

// Motor current (API 16) as the four-channel model sends it: byte 0 whole
// amps, byte 1 hundredths.
constexpr double quadCurrent(const Frame& reply) { return reply[0] + reply[1] / 100.0; }

// Motor current (API 16) as the single-channel model sends it: two whole-amp
// bytes that add up, 0-510.
constexpr double smallCurrent(const Frame& reply) {
  return static_cast<double>(reply[0]) + static_cast<double>(reply[1]);
}

// Controller temperature (API 24, four-channel model): byte 0 whole degrees
// Celsius, byte 1 hundredths.
constexpr double temperature(const Frame& reply) { return reply[0] + reply[1] / 100.0; }

// Motor speed (API 26, four-channel model): revolutions per minute, an
// unsigned 16-bit number, never negative.
constexpr double speedRpm(const Frame& reply) { return readU16(reply); }

// Encoder count: the single-channel reply (API 18) and the four-channel
// periodic frames (API 29-32), bytes 0-3 as a two's-complement count.
constexpr std::int32_t encoderCount(const Frame& frame) {
  return static_cast<std::int32_t>(readU32(frame));
}

// Serial number (API 7, 8, 9): one unsigned 32-bit word each.
constexpr std::uint32_t serialWord(const Frame& reply) { return readU32(reply); }

// Firmware version (API 3): bytes 0, 1, 2.
struct Firmware {
  std::uint8_t major, minor, patch;
};
constexpr Firmware firmware(const Frame& reply) { return {reply[0], reply[1], reply[2]}; }

// Hardware version (API 5): byte 0 the model code, byte 1 the version number.
constexpr std::uint8_t kQuadModelCode = 1;
constexpr std::uint8_t kSmallModelCode = 2;
struct Hardware {
  std::uint8_t model, version;
};
constexpr Hardware hardware(const Frame& reply) { return {reply[0], reply[1]}; }

}  // namespace Orvex

#include "driver/link/Payload.h"

#include <cmath>

namespace Orvex {

std::uint32_t speedMagnitude(double scaled) {
  const double magnitude = std::fabs(scaled);
  if (std::isnan(magnitude)) return 0;
  if (magnitude >= 4294967296.0) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(magnitude);
}

Frame motorFrame(signed char motor) {
  Frame frame{};
  frame[0] = static_cast<unsigned char>(motor);
  return frame;
}

// The frames with named bytes past byte 0 are built whole: GCC 12 compiles
// patching bytes into a zeroed frame to narrow stores and a wide reload, which
// stalls on x86 and was most of the driver's own cost of a speed command.
Frame configurationFrame(signed char motor, std::int32_t frequency) {
  return {static_cast<unsigned char>(motor), static_cast<unsigned char>(frequency & 0xFF),
          static_cast<unsigned char>((frequency >> 8) & 0xFF), 0, 0, 0, 0, 0};
}

Frame speedFrame(signed char motor, double speed) {
  const double scaled = speed * 100.0;
  return {static_cast<unsigned char>(motor),
          static_cast<unsigned char>(speedMagnitude(scaled) & 0xFF),
          static_cast<unsigned char>(scaled >= 0.0 ? 1 : 0),  // NaN compares false both ways
          static_cast<unsigned char>(scaled <= 0.0 ? 1 : 0),
          0, 0, 0, 0};
}

std::uint16_t readU16(const Frame& frame) {
  return static_cast<std::uint16_t>(frame[0] | (frame[1] << 8));
}

std::uint32_t readU32(const Frame& frame) {
  return static_cast<std::uint32_t>(frame[0]) | (static_cast<std::uint32_t>(frame[1]) << 8) |
         (static_cast<std::uint32_t>(frame[2]) << 16) |
         (static_cast<std::uint32_t>(frame[3]) << 24);
}

std::int32_t readI32(const Frame& frame) { return static_cast<std::int32_t>(readU32(frame)); }

}  // namespace Orvex

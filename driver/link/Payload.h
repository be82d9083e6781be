// Payloads of the message catalogue: building the frames the drivers send and
// reading the numbers out of replies. Every frame is 8 bytes, unnamed bytes 0,
// multi-byte numbers little-endian.
#pragma once

#include <array>
#include <cstdint>

namespace Orvex {

using Frame = std::array<unsigned char, 8>;

// |speed x 100| truncated toward zero to an unsigned 32-bit integer, saturating:
// NaN gives 0, 2^32 and beyond (and infinity) give 4294967295.
std::uint32_t speedMagnitude(double scaled);

// [motor, 0, ...]: disable, current and speed requests, encoder reset.
Frame motorFrame(signed char motor);

// [motor, frequency bits 0-7, bits 8-15, 0, ...]: configure motor frequency.
Frame configurationFrame(signed char motor, std::int32_t frequency);

// [motor, magnitude low 8 bits, 1 if speed x 100 >= 0, 1 if <= 0, 0, ...].
Frame speedFrame(signed char motor, double speed);

// Bytes 0-1 / 0-3 of a reply, little-endian, read unsigned.
std::uint16_t readU16(const Frame& frame);
std::uint32_t readU32(const Frame& frame);
// Bytes 0-3 of a reply as a two's-complement count.
std::int32_t readI32(const Frame& frame);

}  // namespace Orvex

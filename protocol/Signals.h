// What the DBC file (protocol/orvex.dbc) says of a message and its signals,
// in the form protocol/OrvexDbc.h holds it (written from the file at build
// time by generate_header.py), and how a signal is read from a frame's bytes
// and written into them.
//
// Every signal is little-endian and 1 to 32 bits long: the generator refuses
// any other, so these readers hold for every signal of the file.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

namespace Orvex {

using Frame = std::array<std::uint8_t, 8>;

namespace Dbc {

struct Signal {
  std::string_view name;
  unsigned startBit;  // of its least significant bit; bit 0 is byte 0's lowest
  unsigned length;    // in bits
  bool isSigned;      // two's complement
  // physical value = raw x factor + offset; the factor as a ratio, so that
  // a factor of 0.01 divides by 100 (35 x 0.01 is not 35 / 100 in a double).
  std::int64_t factorNumerator;
  std::int64_t factorDenominator;
  double offset;
};

struct Message {
  std::string_view name;
  std::uint32_t identifier;  // 29 bits, of device number 1
  std::uint8_t length;       // bytes
  std::string_view sender;   // "Driver" or "Controller"
  std::string_view comment;
  std::span<const Signal> signals;
};

// ---- Reading and writing a signal --------------------------------------

// The 8 bytes as one little-endian word, and back. On a little-endian
// machine (all of this library's) that is the bytes as they are: GCC 12
// compiles the byte loop to eight narrow stores and a wide reload, which
// stalls on x86.
constexpr std::uint64_t payloadOf(const Frame& frame) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::bit_cast<std::uint64_t>(frame);
  } else {
    std::uint64_t payload = 0;
    for (unsigned byte = 0; byte < frame.size(); ++byte) {
      payload |= std::uint64_t{frame[byte]} << (8 * byte);
    }
    return payload;
  }
}
constexpr Frame frameOf(std::uint64_t payload) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::bit_cast<Frame>(payload);
  } else {
    Frame frame{};
    for (unsigned byte = 0; byte < frame.size(); ++byte) {
      frame[byte] = static_cast<std::uint8_t>(payload >> (8 * byte));
    }
    return frame;
  }
}

constexpr std::uint64_t maskOf(const Signal& signal) {
  return (std::uint64_t{1} << signal.length) - 1;
}

// The signal's raw value in `frame`. A signed one is sign-extended by moving
// its top bit to the word's and shifting back (arithmetic in C++20).
constexpr std::int64_t rawValue(const Frame& frame, const Signal& signal) {
  const std::uint64_t payload = payloadOf(frame);
  if (signal.isSigned) {
    const std::uint64_t top = payload << (64 - signal.startBit - signal.length);
    return static_cast<std::int64_t>(top) >> (64 - signal.length);
  }
  return static_cast<std::int64_t>((payload >> signal.startBit) & maskOf(signal));
}

// An offset of 0 is not added: x + 0.0 is not x for x = -0.0, so the compiler
// would keep the addition.
constexpr double physicalValue(const Frame& frame, const Signal& signal) {
  const double scaled = static_cast<double>(rawValue(frame, signal)) *
                        static_cast<double>(signal.factorNumerator) /
                        static_cast<double>(signal.factorDenominator);
  return signal.offset == 0.0 ? scaled : scaled + signal.offset;
}

// The payload bits of `raw` in `signal`, its bits beyond the signal's length
// dropped, to be or-ed with the message's other signals.
constexpr std::uint64_t place(const Signal& signal, std::int64_t raw) {
  return (static_cast<std::uint64_t>(raw) & maskOf(signal)) << signal.startBit;
}

// Whether `Integer` holds every raw value of `signal`.
template <typename Integer>
constexpr bool holds(const Signal& signal) {
  using Limits = std::numeric_limits<Integer>;
  if (signal.isSigned && !Limits::is_signed) return false;
  return static_cast<unsigned>(Limits::digits) >= signal.length - (signal.isSigned ? 1 : 0);
}

// Two signals of one layout: a reader of one reads the other.
constexpr bool sameLayout(const Signal& a, const Signal& b) {
  return a.startBit == b.startBit && a.length == b.length && a.isSigned == b.isSigned &&
         a.factorNumerator == b.factorNumerator && a.factorDenominator == b.factorDenominator &&
         a.offset == b.offset;
}

// Two messages whose signals are of one layout each, in the same order.
constexpr bool sameLayout(const Message& a, const Message& b) {
  if (a.length != b.length || a.signals.size() != b.signals.size()) return false;
  for (std::size_t i = 0; i < a.signals.size(); ++i) {
    if (!sameLayout(a.signals[i], b.signals[i])) return false;
  }
  return true;
}

}  // namespace Dbc
}  // namespace Orvex

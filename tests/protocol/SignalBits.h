// A signal's bits read and written one at a time, as the DBC file numbers
// them (bit 0 is byte 0's lowest): a reference apart from the word
// arithmetic of protocol/Signals.h, to hold it and the payloads to the file.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "protocol/Signals.h"

namespace SignalBits {

inline bool bitOf(const Orvex::Frame& frame, unsigned bit) {
  return ((frame[bit / 8] >> (bit % 8)) & 1u) != 0;
}

// The signal's raw value, sign-extended if it is signed.
inline std::int64_t read(const Orvex::Frame& frame, const Orvex::Dbc::Signal& signal) {
  std::int64_t value = 0;
  for (unsigned i = 0; i < signal.length; ++i) {
    if (bitOf(frame, signal.startBit + i)) value |= std::int64_t{1} << i;
  }
  const bool negative = signal.isSigned && bitOf(frame, signal.startBit + signal.length - 1);
  return negative ? value - (std::int64_t{1} << signal.length) : value;
}

struct Value {
  const Orvex::Dbc::Signal& signal;
  std::int64_t raw;
};

// A frame holding each raw value in its signal and 1 in every other bit:
// noise that no reader may see.
inline Orvex::Frame frameWith(std::initializer_list<Value> values) {
  Orvex::Frame frame{};
  frame.fill(0xFF);
  for (const Value& value : values) {
    for (unsigned i = 0; i < value.signal.length; ++i) {
      const unsigned bit = value.signal.startBit + i;
      const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
      const bool set = ((static_cast<std::uint64_t>(value.raw) >> i) & 1u) != 0;
      frame[bit / 8] = static_cast<std::uint8_t>(set ? frame[bit / 8] | mask : frame[bit / 8] & ~mask);
    }
  }
  return frame;
}

// Whether every bit outside the message's signals is 0, as the protocol
// sends them.
inline bool restIsZero(const Orvex::Frame& frame, const Orvex::Dbc::Message& message) {
  for (unsigned bit = 0; bit < 8 * frame.size(); ++bit) {
    bool inSignal = false;
    for (const Orvex::Dbc::Signal& signal : message.signals) {
      inSignal = inSignal || (bit >= signal.startBit && bit < signal.startBit + signal.length);
    }
    if (!inSignal && bitOf(frame, bit)) return false;
  }
  return true;
}

}  // namespace SignalBits

// The board's conversions, one input after the other: the configuration
// write that starts the input's conversion, its pause, the selection of the
// conversion register and the 2-byte read of the result.
#include <array>

#include "orvexlib/bus/Settings.h"
#include "orvexlib/bus/Engine.h"
#include "orvexlib/bus/Work.h"
#include "protocol/Ads1015.h"

namespace OrvexLib {
namespace {

// The configuration the board is read with: a single-ended input, +-2.048 V
// full scale (PGA 2), continuous conversion, DR 4.
std::uint16_t configurationOf(int input) {
  return static_cast<std::uint16_t>(Ads1015::kStartConversion |
                                    Ads1015::singleEnded(static_cast<unsigned>(input)) |
                                    Ads1015::gain(2) | Ads1015::dataRate(4));
}

void start(Schedule& device, int input, Context& context) {
  const auto bytes = Ads1015::registerWrite(Ads1015::kConfigRegister, configurationOf(input));
  device.conversion.input = input;
  device.conversion.failed =
      !context.port.i2cWrite(device.number, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  device.conversion.readAt = context.now + kConversionPause;
  device.roundAsked = true;
}

void finish(Schedule& device, Context& context) {
  const int input = device.conversion.input;
  const auto select = Ads1015::registerSelect(Ads1015::kConversionRegister);
  std::array<std::uint8_t, 2> result{};
  bool failed = device.conversion.failed;
  failed = !context.port.i2cWrite(device.number, select.data(),
                                  static_cast<std::int32_t>(select.size())) || failed;
  failed = !context.port.i2cRead(device.number, result.data(),
                                 static_cast<std::int32_t>(result.size())) || failed;
  if (failed) {
    missed(device, Cells::kBoardRaw + input, Settings::staleRounds());
  } else {
    answered(device, Cells::kBoardRaw + input,
             Ads1015::conversionCode(Ads1015::registerValue(result)), {},
             context.port.platformNow(), context);
  }
  device.conversion.input = -1;
  ++device.nextInput;
}

}  // namespace

Micros serviceBoard(Schedule& device, Context& context) {
  if (device.conversion.input >= 0 && context.now >= device.conversion.readAt) {
    finish(device, context);
  }
  if (device.conversion.input < 0 && device.roundOpen) {
    while (device.nextInput < static_cast<std::size_t>(kBoardInputs) &&
           !device.polled[static_cast<std::size_t>(Cells::kBoardRaw) + device.nextInput]) {
      ++device.nextInput;
    }
    if (device.nextInput < static_cast<std::size_t>(kBoardInputs)) {
      start(device, static_cast<int>(device.nextInput), context);
    }
  }
  return device.conversion.input >= 0 ? device.conversion.readAt : kNoEvent;
}

}  // namespace OrvexLib

/*
 * Presents the board's state as a list of named values and turns edits of them back into control
 * calls. One index order holds it together: 0 is the connected flag, and input n is at n + 1. The
 * definitions, the readings and the edit callback's parameter must all keep to it. showBoard makes
 * the device with its starting values, and noteBoard later supplies fresh readings by the same
 * index.
 */
#include "simulation/devices/BoardValues.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvexSim::detail {
namespace {

constexpr std::size_t kConnected = 0;  // then the inputs' voltages

std::vector<ValueDefinition> definitionsMade() {
  std::vector<ValueDefinition> definitions{
      {"Connected", ValueType::Boolean, SimDeviceDirection::kInput}};
  for (int input = 0; input < kBoardInputs; ++input) {
    definitions.push_back(
        {indexed("Voltage", input), ValueType::Double, SimDeviceDirection::kInput});
  }
  return definitions;
}

double reading(std::size_t index, bool connected, const BoardInputs& volts) {
  // Index 1 reads volts[0], index 4 volts[3].
  return index == kConnected ? (connected ? 1.0 : 0.0) : volts[index - 1];
}

void onBoardEdit(const char* /*name*/, void* param, HAL_SimValueHandle handle, int32_t /*direction*/,
            const HAL_Value* value) {
  // An edit that yields no number is ignored.
  const std::optional<double> number = editedNumber(handle, value);
  if (!number) return;
  const auto index = reinterpret_cast<std::uintptr_t>(param);
  if (index == kConnected) {
    setBoardConnected(*number != 0.0);
  } else {
    setBoardVoltage(static_cast<int>(index - 1), *number);
  }
}

}  // namespace

Shown showBoard(bool connected, const BoardInputs& volts) {
  // Built on the first call, then reused each time the board is shown.
  static const auto* const definitions = new std::vector<ValueDefinition>(definitionsMade());
  std::vector<double> now;
  for (std::size_t index = 0; index < definitions->size(); ++index) {
    now.push_back(reading(index, connected, volts));
  }
  return show(indexed("AnalogBoard:Venli", kBoardPort), *definitions, now, onBoardEdit, 0);
}

void noteBoard(Shown& shown, bool connected, const BoardInputs& volts) {
  note(shown, [&](std::size_t index) { return reading(index, connected, volts); });
}

}  // namespace OrvexSim::detail

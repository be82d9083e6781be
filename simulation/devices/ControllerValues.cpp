// The simulated controllers as SimDevices. Each placed controller shows as
// "CANMotor:OrvexQuad[n]" or "CANMotor:OrvexSmall[n]" (n its device number),
// with, per channel ("[c]" after the names of the four-channel model's):
//   Output (read-only) the command the motor is driven with, -1 to 1
//   RPM (read-only), Current (read-only, amps) as motorRpm, motorCurrent report
//   Encoder Count (editable) ticks
//   Current Override (editable, amps; negative: none), and on the
//   four-channel model RPM Override (editable; negative: none), what the
//   current and speed queries report in place of the model's
// and for the controller: Temperature (editable, degrees Celsius; four-channel
// model, the one that reports it), Frequency (read-only, hertz), Heartbeat
// Active (read-only), Watchdog Stopped (read-only: an active heartbeat came,
// and the watchdog has since stopped the motors). An edit acts through the
// control interface (simulation/devices/OrvexSim.h), as a test's call of it does.
#include "simulation/devices/ControllerValues.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulation/devices/OrvexSim.h"
#include "simulation/devices/SimValues.h"

namespace OrvexSim::detail {
namespace {

using Read = double (*)(const Device&, const Channel&);
using Edit = void (*)(int deviceNumber, int channel, double value);

// One kind of value: per channel, or of the whole controller; shown on the
// models that answer `needs`, where it has one.
struct Kind {
  const char* name;
  ValueType type;
  std::int32_t direction;
  std::optional<Orvex::Quantity> needs;
  Read read;
  Edit edit;  // input values
};

constexpr std::optional<Orvex::Quantity> kAny{};

bool shownOn(const Kind& kind, const Orvex::ModelRow& row) {
  return !kind.needs || Orvex::readingOf(row, *kind.needs) != nullptr;
}

// What an override shows when none is set. The queries report no less than
// 0, so a negative override would report what 0 does.
constexpr double kNoOverride = -1.0;

double shownOverride(const std::optional<double>& value) {
  return value ? std::max(0.0, *value) : kNoOverride;
}

// An edit of an override: a negative value (or not-a-number) clears it.
template <void (*set)(int, int, double), void (*clear)(int, int)>
void editOverride(int deviceNumber, int channel, double value) {
  if (value >= 0.0) {
    set(deviceNumber, channel, value);
  } else {
    clear(deviceNumber, channel);
  }
}

constexpr auto kInput = SimDeviceDirection::kInput;
constexpr auto kOutput = SimDeviceDirection::kOutput;

const Kind kChannelKinds[] = {
    {"Output", ValueType::Double, kOutput, kAny,
     [](const Device&, const Channel& c) { return c.motor.command; }, nullptr},
    {"RPM", ValueType::Double, kOutput, kAny,
     [](const Device&, const Channel& c) { return channelRpm(c); }, nullptr},
    {"Current", ValueType::Double, kOutput, kAny,
     [](const Device&, const Channel& c) { return reportedCurrent(c); }, nullptr},
    {"Encoder Count", ValueType::Int, kInput, kAny,
     [](const Device&, const Channel& c) { return static_cast<double>(channelTicks(c)); },
     [](int n, int channel, double count) { setEncoderCount(n, channel, countOf(count)); }},
    {"Current Override", ValueType::Double, kInput, kAny,
     [](const Device&, const Channel& c) { return shownOverride(c.currentOverride); },
     editOverride<setCurrentOverride, clearCurrentOverride>},
    {"RPM Override", ValueType::Double, kInput, Orvex::Quantity::Speed,
     [](const Device&, const Channel& c) { return shownOverride(c.rpmOverride); },
     editOverride<setRpmOverride, clearRpmOverride>},
};

const Kind kControllerKinds[] = {
    {"Temperature", ValueType::Double, kInput, Orvex::Quantity::Temperature,
     [](const Device& d, const Channel&) { return d.temperature; },
     [](int n, int, double celsius) { setTemperature(n, celsius); }},
    {"Frequency", ValueType::Int, kOutput, kAny,
     [](const Device& d, const Channel&) { return static_cast<double>(d.frequency); }, nullptr},
    {"Heartbeat Active", ValueType::Boolean, kOutput, kAny,
     [](const Device& d, const Channel&) { return d.outputsEnabled ? 1.0 : 0.0; }, nullptr},
    {"Watchdog Stopped", ValueType::Boolean, kOutput, kAny,
     [](const Device& d, const Channel&) {
       return !d.outputsEnabled && d.lastActiveHeartbeat != kNever ? 1.0 : 0.0;
     },
     nullptr},
};

struct Value {
  ValueDefinition definition;
  int channel;
  Read read;
  Edit edit;
};

std::vector<Value> valuesMade(Model model) {
  const Orvex::ModelRow& row = Orvex::rowOf(model);
  std::vector<Value> made;
  for (int channel = 0; channel < row.channels; ++channel) {
    for (const Kind& kind : kChannelKinds) {
      if (!shownOn(kind, row)) continue;
      // A model of one channel names its values without an index.
      const std::string name = row.channels > 1 ? indexed(kind.name, channel) : kind.name;
      made.push_back({{name, kind.type, kind.direction}, channel,
                      kind.read, kind.edit});
    }
  }
  for (const Kind& kind : kControllerKinds) {
    if (!shownOn(kind, row)) continue;
    made.push_back({{kind.name, kind.type, kind.direction}, 0,
                    kind.read, kind.edit});
  }
  return made;
}

template <typename Each>
using PerModel = std::array<Each, Orvex::kModelCount>;

const std::vector<Value>& valuesOf(Model model) {
  static const auto* const all = [] {
    auto* values = new PerModel<std::vector<Value>>;
    for (const Orvex::ModelRow& row : Orvex::kModels) {
      (*values)[static_cast<std::size_t>(row.model)] = valuesMade(row.model);
    }
    return values;
  }();
  return (*all)[static_cast<std::size_t>(model)];
}

const std::vector<ValueDefinition>& definitionsOf(Model model) {
  static const auto* const all = [] {
    auto* definitions = new PerModel<std::vector<ValueDefinition>>;
    for (const Orvex::ModelRow& row : Orvex::kModels) {
      for (const Value& value : valuesOf(row.model)) {
        (*definitions)[static_cast<std::size_t>(row.model)].push_back(value.definition);
      }
    }
    return definitions;
  }();
  return (*all)[static_cast<std::size_t>(model)];
}

double reading(const Value& value, const Device& device) {
  return value.read(device, device.channels[static_cast<std::size_t>(value.channel)]);
}

std::vector<double> readings(const Device& device) {
  std::vector<double> now;
  for (const Value& value : valuesOf(device.model)) now.push_back(reading(value, device));
  return now;
}

std::string nameOf(Model model, int deviceNumber) {
  return indexed("CANMotor:" + std::string(Orvex::rowOf(model).name), deviceNumber);
}

// The callback's key: the model, the device number, then the value's index.
constexpr int kModelShift = 16;
constexpr int kNumberShift = 8;
constexpr std::uintptr_t kByte = 0xFF;

std::uintptr_t keyOf(Model model, int deviceNumber) {
  return std::uintptr_t{static_cast<unsigned>(model)} << kModelShift |
         static_cast<std::uintptr_t>(deviceNumber) << kNumberShift;
}

void onControllerEdit(const char* /*name*/, void* param, HAL_SimValueHandle handle, int32_t /*direction*/,
            const HAL_Value* value) {
  const std::optional<double> number = editedNumber(handle, value);
  if (!number) return;
  const auto key = reinterpret_cast<std::uintptr_t>(param);
  const auto model = static_cast<Model>(key >> kModelShift);
  const Value& edited = valuesOf(model).at(key & kByte);
  if (edited.edit != nullptr) {
    edited.edit(static_cast<int>(key >> kNumberShift & kByte), edited.channel, *number);
  }
}

struct Placed {
  Model model;
  Shown shown;
};

// The controllers shown, by device number. Read and noted under the bus's
// lock; entries come and go in the platform's turn too. Never destroyed.
std::map<int, Placed>& placed() {
  static auto* const instance = new std::map<int, Placed>;
  return *instance;
}

// Notes the controller's values that changed.
void noteOne(const Bus& bus, int deviceNumber, Placed& shown) {
  const auto found = bus.devices.find(deviceNumber);
  if (found == bus.devices.end() || found->second.model != shown.model) return;
  const std::vector<Value>& values = valuesOf(shown.model);
  note(shown.shown, [&](std::size_t index) {
    const Value& value = values[index];
    return reading(value, found->second);
  });
}

// Takes out what is shown at `deviceNumber`; reads the controller placed there.
Placed takeShown(int deviceNumber, std::optional<Model>& model, std::vector<double>& now) {
  Bus& b = bus();
  std::lock_guard lock(b.mutex);
  Placed old{};
  if (const auto shown = placed().find(deviceNumber); shown != placed().end()) {
    old = std::move(shown->second);
    placed().erase(shown);
  }
  if (const auto found = b.devices.find(deviceNumber); found != b.devices.end()) {
    model = found->second.model;
    now = readings(found->second);
  }
  return old;
}

}  // namespace

void showController(int deviceNumber) {
  const PlatformTurn held;
  std::optional<Model> model;
  std::vector<double> now;
  Placed old = takeShown(deviceNumber, model, now);
  hide(old.shown);
  if (!model) return;
  Placed made{*model, show(nameOf(*model, deviceNumber), definitionsOf(*model), now, onControllerEdit,
                           keyOf(*model, deviceNumber))};
  if (made.shown.device == 0) return;
  {
    Bus& b = bus();
    std::unique_lock lock(b.mutex);
    const auto found = b.devices.find(deviceNumber);
    // Another placement since is shown by its own call, which waits for this one.
    if (found != b.devices.end() && found->second.model == *model) {
      noteOne(b, deviceNumber, made);  // set once the turn is let go
      placed()[deviceNumber] = std::exchange(made, Placed{});
    }
  }
  hide(made.shown);
}

void hideControllers() {
  const PlatformTurn held;
  std::map<int, Placed> old;
  {
    Bus& b = bus();
    std::lock_guard lock(b.mutex);
    old.swap(placed());
  }
  for (auto& [deviceNumber, shown] : old) hide(shown.shown);
}

void publishAndUnlock(Bus& bus, std::unique_lock<std::mutex>& lock) {
  std::map<int, Placed>& shown = placed();
  for (const int number : bus.touched) {
    if (const auto one = shown.find(number); one != shown.end()) noteOne(bus, number, one->second);
  }
  bus.touched.clear();
  lock.unlock();
  // A frame's delivery runs inside the platform's CAN callbacks.
  setNoted(Wait::NotForTurn);
}

}  // namespace OrvexSim::detail

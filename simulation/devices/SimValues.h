// The simulated devices as the platform's SimDevices, which WPILib's
// simulation GUI shows in its "Other Devices" window and a team's test reads
// by name (platform/SimDevice.h, HalSimDeviceData.h): making and freeing a
// device's SimDevice, and setting its values when the device changes.
//
// A device's lock is never held while the platform is called: a callback the
// platform runs during a call (a team's test told of a change, the GUI) may
// call this library. So a change is noted with the device's lock held and
// set once it is released (setNoted); one thread at a time sets, in the order
// noted, so the platform ends with the newest value. That thread holds the
// platform's turn (PlatformTurn), which making and freeing take too; it is
// taken before a device's lock, never after. Where the platform's SimDevice
// calls are stubs (a robot controller) no SimDevice is made and nothing is
// set.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/HalSimDeviceData.h"
#include "platform/SimDevice.h"

namespace OrvexSim::detail {

enum class ValueType { Double, Int, Boolean };

struct ValueDefinition {
  std::string name;
  ValueType type;
  std::int32_t direction;  // SimDeviceDirection: kInput values are edited from outside
};

// A device's SimDevice: its handle, its values' and what was last noted of
// each. device 0: the platform made none.
struct Shown {
  HAL_SimDeviceHandle device = 0;
  std::vector<HAL_SimValueHandle> values;
  std::vector<ValueType> types;
  std::vector<double> noted;
};

// Holds the platform's turn, the one thread that makes, frees or sets
// (recursive: a callback may come back while it is held). Once released it
// makes the sets noted meanwhile, which a thread that found the turn taken
// left to it.
class PlatformTurn {
 public:
  PlatformTurn();
  ~PlatformTurn();
  PlatformTurn(const PlatformTurn&) = delete;
  PlatformTurn& operator=(const PlatformTurn&) = delete;
};

// Makes the SimDevice `name` with one value per definition at `initial`, and
// has the platform call `onEdit` (param: `key` + the value's index) on each
// change of an input value. Empty where the platform makes none. Takes the
// platform's turn.
Shown show(const std::string& name, const std::vector<ValueDefinition>& definitions,
           const std::vector<double>& initial, HALSIM_SimValueCallback onEdit, std::uintptr_t key);

// Frees the SimDevice, with the sets of its values not yet made. Takes the
// platform's turn.
void hide(Shown& shown);

// Queues the set of one value (with the device's lock held).
void queueSet(Shown& shown, std::size_t index, double value);

// With the device's lock held: queues the set of every value whose reading
// now(index) differs from the one noted last.
template <typename Reading>
void note(Shown& shown, Reading now) {
  for (std::size_t index = 0; index < shown.values.size(); ++index) {
    const double value = now(index);
    const double last = shown.noted[index];
    if (value == last || (std::isnan(value) && std::isnan(last))) continue;
    shown.noted[index] = value;
    queueSet(shown, index, value);
  }
}

enum class Wait { ForTurn, NotForTurn };

// Without any device's lock: makes the sets queued, unless this thread is
// making them already (a callback of one of them), whose loop then makes them.
// Waits for the platform's turn; NotForTurn leaves them to the thread that
// holds it, for a caller inside the platform's CAN callbacks: a callback of a
// set may send a frame, which would wait for that caller.
void setNoted(Wait wait = Wait::ForTurn);

// Placed before a function's lock of a device: on leaving, setNoted().
struct SetNotedOnLeaving {
  SetNotedOnLeaving() = default;
  ~SetNotedOnLeaving() { setNoted(); }
  SetNotedOnLeaving(const SetNotedOnLeaving&) = delete;
  SetNotedOnLeaving& operator=(const SetNotedOnLeaving&) = delete;
};

// What an onEdit call was told, as a number: nothing where it tells of this
// library's own set (this thread is setting `handle` now) or of no value.
std::optional<double> editedNumber(HAL_SimValueHandle handle, const HAL_Value* value);

// "name[index]", WPILib's way of naming one of several.
std::string indexed(const std::string& name, int index);

// A number as an encoder count: rounded toward zero, within the count's
// range, 0 for not-a-number.
std::int32_t countOf(double value);

}  // namespace OrvexSim::detail

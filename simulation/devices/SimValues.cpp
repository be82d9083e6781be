#include "simulation/devices/SimValues.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <limits>
#include <string>

namespace OrvexSim::detail {
namespace {

struct Set {
  HAL_SimValueHandle handle;
  HAL_Value value;
};

// The sets noted and not yet made, oldest first, one per value: a newer
// reading replaces the one waiting.
struct Pending {
  std::mutex mutex;
  std::deque<Set> sets;
  std::atomic<bool> any{false};  // !sets.empty(), readable without the lock
};

// Never destroyed: device threads may note changes until the process ends.
Pending& pending() {
  static auto* const instance = new Pending;
  return *instance;
}

// Whether this thread is making the sets (setAll), and the value it is setting
// now, whose change callback tells of our own set.
thread_local bool setting = false;
thread_local HAL_SimValueHandle settingNow = 0;

HAL_Value valueOf(ValueType type, double number) {
  HAL_Value value{};
  switch (type) {
    case ValueType::Double:
      value.type = HAL_DOUBLE;
      value.data.v_double = number;
      break;
    case ValueType::Int:
      value.type = HAL_INT;
      value.data.v_int = countOf(number);
      break;
    case ValueType::Boolean:
      value.type = HAL_BOOLEAN;
      value.data.v_boolean = number != 0.0 ? 1 : 0;
      break;
  }
  return value;
}

bool take(Set& next) {
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  if (p.sets.empty()) return false;
  next = p.sets.front();
  p.sets.pop_front();
  p.any.store(!p.sets.empty(), std::memory_order_release);
  return true;
}

// Drops the waiting sets of the values.
void drop(const std::vector<HAL_SimValueHandle>& values) {
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  std::erase_if(p.sets, [&](const Set& set) {
    return std::find(values.begin(), values.end(), set.handle) != values.end();
  });
  p.any.store(!p.sets.empty(), std::memory_order_release);
}

// Never destroyed, as the sets pending.
std::recursive_mutex& turn() {
  static auto* const order = new std::recursive_mutex;
  return *order;
}

// With the turn held: makes every set queued, the ones queued meanwhile too.
void setAll() {
  setting = true;
  Set next{};
  while (take(next)) {
    settingNow = next.handle;
    HAL_SetSimValue(next.handle, &next.value);
  }
  settingNow = 0;
  setting = false;
}

}  // namespace

PlatformTurn::PlatformTurn() { turn().lock(); }

PlatformTurn::~PlatformTurn() {
  turn().unlock();
  setNoted();
}

Shown show(const std::string& name, const std::vector<ValueDefinition>& definitions,
           const std::vector<double>& initial, HALSIM_SimValueCallback onEdit, std::uintptr_t key) {
  const PlatformTurn held;
  Shown shown;
  shown.device = HAL_CreateSimDevice(name.c_str());
  if (shown.device == 0) return shown;
  for (std::size_t index = 0; index < definitions.size(); ++index) {
    const ValueDefinition& definition = definitions[index];
    const HAL_Value start = valueOf(definition.type, initial[index]);
    const HAL_SimValueHandle handle =
        HAL_CreateSimValue(shown.device, definition.name.c_str(), definition.direction, &start);
    if (handle != 0 && definition.direction == SimDeviceDirection::kInput) {
      // The key is a number carried in the callback's pointer.
      HALSIM_RegisterSimValueChangedCallback(handle, reinterpret_cast<void*>(key + index), onEdit,
                                             0);
    }
    shown.values.push_back(handle);
    shown.types.push_back(definition.type);
    shown.noted.push_back(initial[index]);
  }
  return shown;
}

void hide(Shown& shown) {
  if (shown.device == 0) return;
  const PlatformTurn held;
  drop(shown.values);
  HAL_FreeSimDevice(shown.device);
  shown = Shown{};
}

void queueSet(Shown& shown, std::size_t index, double value) {
  const HAL_SimValueHandle handle = shown.values[index];
  if (handle == 0) return;
  const Set set{handle, valueOf(shown.types[index], value)};
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  const auto waiting = std::find_if(p.sets.begin(), p.sets.end(),
                                    [&](const Set& other) { return other.handle == handle; });
  if (waiting != p.sets.end()) {
    *waiting = set;
  } else {
    p.sets.push_back(set);
  }
  p.any.store(true, std::memory_order_release);
}

// A thread that leaves its sets to the holder of the turn relies on it to look
// again once it has let go: hence the loop, here and in ~PlatformTurn.
void setNoted(Wait wait) {
  while (!setting && pending().any.load(std::memory_order_acquire)) {
    std::unique_lock held(turn(), std::defer_lock);
    if (wait == Wait::ForTurn) {
      held.lock();
    } else if (!held.try_lock()) {
      return;
    }
    setAll();
  }
}

std::string indexed(const std::string& name, int index) {
  std::string made = name;
  made += '[';
  made += std::to_string(index);
  made += ']';
  return made;
}

std::optional<double> editedNumber(HAL_SimValueHandle handle, const HAL_Value* value) {
  if (value == nullptr || handle == settingNow) return std::nullopt;
  switch (value->type) {
    case HAL_BOOLEAN: return value->data.v_boolean != 0 ? 1.0 : 0.0;
    case HAL_DOUBLE: return value->data.v_double;
    case HAL_ENUM: return value->data.v_enum;
    case HAL_INT: return value->data.v_int;
    case HAL_LONG: return static_cast<double>(value->data.v_long);
    case HAL_UNASSIGNED:
    default: return std::nullopt;
  }
}

std::int32_t countOf(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, kLowest, kHighest));
}

}  // namespace OrvexSim::detail

/*
 * Resolves device and value handles against one process-wide store and passes news of devices and
 * values to registered listeners. A value lookup first resolves the device part of its handle, so
 * a stale device makes its values unreachable too. The lookups rely on the caller holding the
 * store's mutex; deviceName takes it itself.
 */
#include "standin/platform/SimDeviceStore.h"


namespace HalSim::detail {
namespace {

constexpr int kValueBits = 16;
constexpr HAL_SimValueHandle kValueMask = (1 << kValueBits) - 1;

const std::shared_ptr<SimValue>* slotOf(SimDevices& store, HAL_SimValueHandle handle) {
  SimDevice* device = deviceAt(store, deviceOfValue(handle));
  const auto index = static_cast<std::size_t>(handle & kValueMask);
  // Index 0 is refused before the subtraction below, which would wrap around.
  if (device == nullptr || index == 0 || index > device->values.size()) return nullptr;
  return &device->values[index - 1];
}

}  // namespace

SimDevices& simDevices() {
  static auto* const store = new SimDevices;
  return *store;
}

SimDevice* deviceAt(SimDevices& store, HAL_SimDeviceHandle handle) {
  if (handle <= 0 || static_cast<std::size_t>(handle) > store.slots.size()) return nullptr;
  // A freed slot holds null, so its handle gives the same answer as one out of range.
  return store.slots[static_cast<std::size_t>(handle) - 1].get();
}

SimValue* valueAt(SimDevices& store, HAL_SimValueHandle handle) {
  const auto* slot = slotOf(store, handle);
  return slot == nullptr ? nullptr : slot->get();
}

std::shared_ptr<SimValue> sharedValueAt(SimDevices& store, HAL_SimValueHandle handle) {
  const auto* slot = slotOf(store, handle);
  return slot == nullptr ? nullptr : *slot;
}

HAL_SimValueHandle valueHandle(HAL_SimDeviceHandle device, std::size_t index) {
  // Device 2 with index 0 gives 2 << 16 | 1 = 131073; the shift binds tighter than the or.
  return device << kValueBits | static_cast<HAL_SimValueHandle>(index + 1);
}

HAL_SimDeviceHandle deviceOfValue(HAL_SimValueHandle value) {
  return value <= 0 ? 0 : value >> kValueBits;
}

bool startsWith(const std::string& name, const std::string& prefix) {
  return name.compare(0, prefix.size(), prefix) == 0;
}

const char* deviceName(HAL_SimDeviceHandle handle) {
  SimDevices& store = simDevices();
  std::lock_guard lock(store.mutex);
  // Tested before the lookup, so even an invalid handle gives "" here, not null.
  if (store.robotStubs) return "";
  const SimDevice* device = deviceAt(store, handle);
  return device == nullptr ? nullptr : device->name.c_str();
}

HAL_SimDeviceHandle deviceNamed(SimDevices& store, const char* name) {
  if (name == nullptr) return 0;
  for (std::size_t slot = 0; slot < store.slots.size(); ++slot) {
    if (store.slots[slot] && store.slots[slot]->name == name) {
      return static_cast<HAL_SimDeviceHandle>(slot + 1);
    }
  }
  return 0;
}

bool creationAllowed(const SimDevices& store, const std::string& name) {
  std::size_t longest = 0;
  bool allowed = true;
  for (const auto& [prefix, enabled] : store.enabled) {
    // With "A" refused and "AB" allowed, "ABC" may be made and "AC" may not, whatever the table's
    // order. The >= lets the later of two equal prefixes decide.
    if (startsWith(name, prefix) && prefix.size() >= longest) {
      longest = prefix.size();
      allowed = enabled;
    }
  }
  return allowed;
}

void tell(const Listeners<HALSIM_SimDeviceCallback>& listeners, const SimDevice& device,
          HAL_SimDeviceHandle handle) {
  // A list is null until its first listener is added.
  if (!listeners) return;
  for (const auto& listener : *listeners) {
    if (startsWith(device.name, listener.prefix)) {
      listener.callback(device.name.c_str(), listener.param, handle);
    }
  }
}

void tell(const Listeners<HALSIM_SimValueCallback>& listeners, const SimValue& value,
          HAL_SimValueHandle handle, const HAL_Value& now) {
  if (!listeners) return;
  for (const auto& listener : *listeners) {
    listener.callback(value.name.c_str(), listener.param, handle, value.direction, &now);
  }
}

}  // namespace HalSim::detail

// The platform's SimDevice calls (platform/SimDeviceShared.h), as WPILib's
// desktop platform makes them: unique device names and value names per
// device, values of any type that anyone may set, and the simulation side's
// callbacks told of each change (standin/platform/SimDeviceData.cpp keeps them).
// With HalSim::SimDevice::actAsRobot they are the robot controller's stubs.
#include <memory>
#include <mutex>
#include <string>

#include "platform/SimDeviceShared.h"
#include "standin/control/Export.h"
#include "standin/platform/SimDeviceStore.h"

namespace detail = HalSim::detail;
using detail::simDevices;

namespace {

// The slot a new device takes: a freed one once four are waiting, else a new
// one; none beyond the most.
bool takeSlot(detail::SimDevices& store, std::size_t& slot) {
  constexpr std::size_t kReuseAfter = 4;
  if (store.freeSlots.size() >= kReuseAfter) {
    slot = store.freeSlots.front();
    store.freeSlots.pop_front();
    return true;
  }
  if (store.slots.size() >= detail::kMostSimDevices) return false;
  slot = store.slots.size();
  store.slots.emplace_back();
  return true;
}

bool nameTaken(const detail::SimDevice& device, const char* name) {
  for (const auto& value : device.values) {
    if (value->name == name) return true;
  }
  return false;
}

// Adds `made` to the device and tells the value-created callbacks; 0 where the
// device or the name does not allow it.
HAL_SimValueHandle addValue(HAL_SimDeviceHandle deviceHandle, const char* name,
                            std::shared_ptr<detail::SimValue> made) {
  auto& store = simDevices();
  std::unique_lock lock(store.mutex);
  detail::SimDevice* device = detail::deviceAt(store, deviceHandle);
  if (store.robotStubs || device == nullptr || name == nullptr || nameTaken(*device, name) ||
      device->values.size() >= detail::kMostSimValues) {
    return 0;
  }
  made->name = name;
  device->values.push_back(made);
  const HAL_SimValueHandle handle = detail::valueHandle(deviceHandle, device->values.size() - 1);
  const auto listeners = device->valueCreated;
  const HAL_Value initial = made->value;
  lock.unlock();
  detail::tell(listeners, *made, handle, initial);
  return handle;
}

std::shared_ptr<detail::SimValue> valueOf(std::int32_t direction, const HAL_Value& initial) {
  auto made = std::make_shared<detail::SimValue>();
  made->direction = direction;
  made->value = initial;
  return made;
}

std::shared_ptr<detail::SimValue> enumOf(std::int32_t direction, std::int32_t count,
                                         const char** options, std::int32_t initial) {
  HAL_Value selection{};
  selection.type = HAL_ENUM;
  selection.data.v_enum = initial;
  auto made = valueOf(direction, selection);
  for (std::int32_t i = 0; i < count; ++i) made->options.emplace_back(options[i]);
  for (const std::string& option : made->options) made->optionNames.push_back(option.c_str());
  return made;
}

bool validOptions(std::int32_t count, const char** options) {
  if (count < 0 || (count > 0 && options == nullptr)) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    if (options[i] == nullptr) return false;
  }
  return true;
}

// Sets the value to `now` and tells its change callbacks.
void change(HAL_SimValueHandle handle, const HAL_Value& now) {
  auto& store = simDevices();
  std::unique_lock lock(store.mutex);
  if (store.robotStubs) return;
  const auto value = detail::sharedValueAt(store, handle);
  if (!value) return;
  value->value = now;
  const auto listeners = value->changed;
  lock.unlock();
  detail::tell(listeners, *value, handle, now);
}

bool resettable(HAL_Type type) { return type == HAL_INT || type == HAL_LONG || type == HAL_DOUBLE; }

// All eight bytes of the value zero, whatever its type: HAL_Value{} sets only
// the union's first member (four bytes), and clang leaves the others as they were.
HAL_Value zeroOf(HAL_Type type) {
  HAL_Value zero{};
  zero.data.v_long = 0;
  zero.type = type;
  return zero;
}

}  // namespace

HAL_EXPORT HAL_SimDeviceHandle HAL_CreateSimDevice(const char* name) {
  auto& store = simDevices();
  std::unique_lock lock(store.mutex);
  std::size_t slot = 0;
  if (store.robotStubs || name == nullptr || detail::deviceNamed(store, name) != 0 ||
      !detail::creationAllowed(store, name) || !takeSlot(store, slot)) {
    return 0;
  }
  auto device = std::make_shared<detail::SimDevice>();
  device->name = name;
  store.slots[slot] = device;
  const auto handle = static_cast<HAL_SimDeviceHandle>(slot + 1);
  const auto listeners = store.created;
  lock.unlock();
  detail::tell(listeners, *device, handle);
  return handle;
}

HAL_EXPORT void HAL_FreeSimDevice(HAL_SimDeviceHandle handle) {
  auto& store = simDevices();
  std::unique_lock lock(store.mutex);
  if (store.robotStubs || detail::deviceAt(store, handle) == nullptr) return;
  const auto slot = static_cast<std::size_t>(handle) - 1;
  const auto device = std::move(store.slots[slot]);
  store.slots[slot] = nullptr;
  store.freeSlots.push_back(slot);
  const auto listeners = store.freed;
  lock.unlock();
  detail::tell(listeners, *device, handle);
}

HAL_EXPORT const char* HAL_GetSimDeviceName(HAL_SimDeviceHandle handle) {
  return detail::deviceName(handle);
}

HAL_EXPORT HAL_SimValueHandle HAL_CreateSimValue(HAL_SimDeviceHandle device, const char* name,
                                                 int32_t direction,
                                                 const struct HAL_Value* initialValue) {
  if (initialValue == nullptr) return 0;
  return addValue(device, name, valueOf(direction, *initialValue));
}

HAL_EXPORT HAL_SimValueHandle HAL_CreateSimValueEnum(HAL_SimDeviceHandle device, const char* name,
                                                     int32_t direction, int32_t numOptions,
                                                     const char** options, int32_t initialValue) {
  if (!validOptions(numOptions, options)) return 0;
  return addValue(device, name, enumOf(direction, numOptions, options, initialValue));
}

HAL_EXPORT HAL_SimValueHandle HAL_CreateSimValueEnumDouble(HAL_SimDeviceHandle device,
                                                           const char* name, int32_t direction,
                                                           int32_t numOptions, const char** options,
                                                           const double* optionValues,
                                                           int32_t initialValue) {
  if (!validOptions(numOptions, options) || (numOptions > 0 && optionValues == nullptr)) return 0;
  auto made = enumOf(direction, numOptions, options, initialValue);
  made->optionValues.assign(optionValues, optionValues + numOptions);
  return addValue(device, name, std::move(made));
}

HAL_EXPORT void HAL_GetSimValue(HAL_SimValueHandle handle, struct HAL_Value* value) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  if (store.robotStubs) {
    value->type = HAL_UNASSIGNED;
    return;
  }
  const detail::SimValue* found = detail::valueAt(store, handle);
  *value = found == nullptr ? zeroOf(HAL_UNASSIGNED) : found->value;
}

HAL_EXPORT void HAL_SetSimValue(HAL_SimValueHandle handle, const struct HAL_Value* value) {
  if (value != nullptr) change(handle, *value);
}

// The reset callbacks see the value before, then it is zeroed and the change
// callbacks see the zero.
HAL_EXPORT void HAL_ResetSimValue(HAL_SimValueHandle handle) {
  auto& store = simDevices();
  std::unique_lock lock(store.mutex);
  const auto value = store.robotStubs ? nullptr : detail::sharedValueAt(store, handle);
  if (!value || !resettable(value->value.type)) return;
  const HAL_Value before = value->value;
  const auto listeners = value->reset;
  lock.unlock();
  detail::tell(listeners, *value, handle, before);
  change(handle, zeroOf(before.type));
}

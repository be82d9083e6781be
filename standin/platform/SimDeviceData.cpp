// The simulation side of the platform's SimDevices
// (platform/HalSimDeviceData.h), as WPILib's desktop platform makes it: what
// its GUI and a team's tests use to find devices and values by name and to be
// told of changes. With HalSim::SimDevice::actAsRobot these are the robot
// controller's stubs.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/HalSimDeviceData.h"
#include "standin/control/Export.h"
#include "standin/platform/SimDeviceStore.h"

namespace detail = HalSim::detail;
using detail::simDevices;

namespace {

using DeviceListeners = detail::Listeners<HALSIM_SimDeviceCallback>;
using ValueListeners = detail::Listeners<HALSIM_SimValueCallback>;

// Handles start at 1 so that 0 can mean no device: slot 0 is handle 1, slot 4 is handle 5.
// HAL_CreateSimDevice and HAL_FreeSimDevice do the same sum on their own, so the three must agree.
HAL_SimDeviceHandle handleOfSlot(std::size_t slot) {
  return static_cast<HAL_SimDeviceHandle>(slot + 1);
}

// Calls `each(device, handle)` for every device, with the lock held.
template <typename Each>
void forEachDevice(detail::SimDevices& store, Each each) {
  for (std::size_t slot = 0; slot < store.slots.size(); ++slot) {
    // A freed device leaves a null slot behind, which is skipped rather than removed, because
    // handles are slot positions. With slot 1 freed out of three, the handles visited are 1 and 3.
    if (store.slots[slot]) each(*store.slots[slot], handleOfSlot(slot));
  }
}

// Calls `each(value, handle)` for every value of the device, with the lock held.
template <typename Each>
void forEachValue(const detail::SimDevice& device, HAL_SimDeviceHandle handle, Each each) {
  for (std::size_t index = 0; index < device.values.size(); ++index) {
    each(*device.values[index], detail::valueHandle(handle, index));
  }
}

// Serves both the created and the freed list, picked by the member pointer. Returns 0 with the
// robot's stubs, otherwise what addListener gave; a uid of 0 or less is passed on without a
// replay.
int32_t registerDeviceListener(const char* prefix, void* param, HALSIM_SimDeviceCallback callback,
                               DeviceListeners detail::SimDevices::*list, bool replay) {
  auto& store = simDevices();
  std::unique_lock lock(store.mutex);
  if (store.robotStubs) return 0;
  // std::string cannot be built from a null pointer, so a null prefix is replaced first.
  const std::string start = prefix == nullptr ? "" : prefix;
  const int32_t uid = detail::addListener(store, store.*list, callback, param, start);
  if (uid <= 0 || !replay) return uid;
  // Collected under the same lock as the registration, so a device is either in this list or
  // created after the listener was added. The shared pointers keep each name alive if another
  // thread frees the device before its callback runs.
  std::vector<std::pair<std::shared_ptr<detail::SimDevice>, HAL_SimDeviceHandle>> existing;
  for (std::size_t slot = 0; slot < store.slots.size(); ++slot) {
    const auto& device = store.slots[slot];
    if (device && detail::startsWith(device->name, start)) {
      existing.emplace_back(device, handleOfSlot(slot));
    }
  }
  // The replay, like the callbacks of a creation, runs without the lock.
  lock.unlock();
  for (const auto& [device, handle] : existing) callback(device->name.c_str(), param, handle);
  return uid;
}

// Creations and frees tell their callbacks without the lock, so a call already under way on
// another thread can outlast this one. What `param` points at must still be valid then.
void cancelDeviceListener(int32_t uid, DeviceListeners detail::SimDevices::*list) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  detail::cancelListener(store.*list, uid);
}

// Registers on the value's list; with `replay`, tells the callback of the
// value now, with the lock held.
int32_t registerValueListener(HAL_SimValueHandle handle, void* param,
                              HALSIM_SimValueCallback callback,
                              ValueListeners detail::SimValue::*list, bool replay) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  if (store.robotStubs) return 0;
  detail::SimValue* value = detail::valueAt(store, handle);
  // An unknown value gives -1, apart from the 0 of the robot's stubs.
  if (value == nullptr) return -1;
  const int32_t uid = detail::addListener(store, value->*list, callback, param);
  if (uid > 0 && replay) {
    // The callback gets a pointer to the stored value itself, not a copy. The lock keeps other
    // threads from setting it during the call; a callback that wants the value later has to copy
    // it.
    callback(value->name.c_str(), param, handle, value->direction, &value->value);
  }
  return uid;
}

// Only the uid is known here, not the value it was registered on, so every value of every device
// still in the table is tried. This relies on values not sharing a uid.
void cancelValueListener(int32_t uid, ValueListeners detail::SimValue::*list) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  forEachDevice(store, [&](detail::SimDevice& device, HAL_SimDeviceHandle) {
    // std::shared_ptr has no ->* operator, hence the dereference before the member pointer is
    // applied.
    for (const auto& value : device.values) detail::cancelListener((*value).*list, uid);
  });
}

}  // namespace

// Keeps one entry per prefix: disabling a prefix and then enabling it changes the first entry in
// place, at its old position. Devices that already exist stay, since the setting is consulted when
// a device is created.
HAL_EXPORT void HALSIM_SetSimDeviceEnabled(const char* prefix, HAL_Bool enabled) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  if (store.robotStubs || prefix == nullptr) return;
  for (auto& [start, allowed] : store.enabled) {
    if (start == prefix) {
      allowed = enabled != 0;
      return;
    }
  }
  store.enabled.emplace_back(prefix, enabled != 0);
}

// Asks the same question as HAL_CreateSimDevice, but a 1 does not promise a creation: that also
// fails when the name is taken or no slot is left.
HAL_EXPORT HAL_Bool HALSIM_IsSimDeviceEnabled(const char* name) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  if (store.robotStubs || name == nullptr) return 0;
  return detail::creationAllowed(store, name) ? 1 : 0;
}

HAL_EXPORT int32_t HALSIM_RegisterSimDeviceCreatedCallback(const char* prefix, void* param,
                                                           HALSIM_SimDeviceCallback callback,
                                                           HAL_Bool initialNotify) {
  return registerDeviceListener(prefix, param, callback, &detail::SimDevices::created,
                                initialNotify != 0);
}

HAL_EXPORT void HALSIM_CancelSimDeviceCreatedCallback(int32_t uid) {
  cancelDeviceListener(uid, &detail::SimDevices::created);
}

HAL_EXPORT int32_t HALSIM_RegisterSimDeviceFreedCallback(const char* prefix, void* param,
                                                         HALSIM_SimDeviceCallback callback,
                                                         HAL_Bool /*initialNotify: ignored*/) {
  // No replay: a freed device has left the table, so there is nothing to tell of afterwards.
  return registerDeviceListener(prefix, param, callback, &detail::SimDevices::freed, false);
}

HAL_EXPORT void HALSIM_CancelSimDeviceFreedCallback(int32_t uid) {
  cancelDeviceListener(uid, &detail::SimDevices::freed);
}

HAL_EXPORT HAL_SimDeviceHandle HALSIM_GetSimDeviceHandle(const char* name) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  return store.robotStubs ? 0 : detail::deviceNamed(store, name);
}

HAL_EXPORT const char* HALSIM_GetSimDeviceName(HAL_SimDeviceHandle handle) {
  return detail::deviceName(handle);
}

HAL_EXPORT HAL_SimDeviceHandle HALSIM_GetSimValueDeviceHandle(HAL_SimValueHandle handle) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  return store.robotStubs ? 0 : detail::deviceOfValue(handle);
}

HAL_EXPORT void HALSIM_EnumerateSimDevices(const char* prefix, void* param,
                                           HALSIM_SimDeviceCallback callback) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  if (store.robotStubs || callback == nullptr) return;
  const std::string start = prefix == nullptr ? "" : prefix;
  // The order is that of the slots, not of creation. After devices 1 to 4 of five are freed in
  // turn, the next one created takes handle 1 and is listed before the older handle 5. Unlike the
  // replay of a registration, the callbacks run with the lock held.
  forEachDevice(store, [&](const detail::SimDevice& device, HAL_SimDeviceHandle handle) {
    if (detail::startsWith(device.name, start)) callback(device.name.c_str(), param, handle);
  });
}

HAL_EXPORT int32_t HALSIM_RegisterSimValueCreatedCallback(HAL_SimDeviceHandle device, void* param,
                                                          HALSIM_SimValueCallback callback,
                                                          HAL_Bool initialNotify) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  if (store.robotStubs) return 0;
  // The list belongs to this one device and goes with it. A later device in the same slot has the
  // same handle but starts without listeners, so registration has to be repeated.
  detail::SimDevice* found = detail::deviceAt(store, device);
  if (found == nullptr) return -1;
  const int32_t uid = detail::addListener(store, found->valueCreated, callback, param);
  if (uid <= 0 || initialNotify == 0) return uid;
  // Still under the lock, so no other thread can add a value between the registration and the end
  // of this replay.
  forEachValue(*found, device, [&](const detail::SimValue& value, HAL_SimValueHandle handle) {
    callback(value.name.c_str(), param, handle, value.direction, &value.value);
  });
  return uid;
}

HAL_EXPORT void HALSIM_CancelSimValueCreatedCallback(int32_t uid) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  forEachDevice(store, [&](detail::SimDevice& device, HAL_SimDeviceHandle) {
    detail::cancelListener(device.valueCreated, uid);
  });
}

// Setting a value tells these callbacks even if it equals the old one, as no comparison is made. A
// reset tells them too, with the zero.
HAL_EXPORT int32_t HALSIM_RegisterSimValueChangedCallback(HAL_SimValueHandle handle, void* param,
                                                          HALSIM_SimValueCallback callback,
                                                          HAL_Bool initialNotify) {
  return registerValueListener(handle, param, callback, &detail::SimValue::changed,
                               initialNotify != 0);
}

HAL_EXPORT void HALSIM_CancelSimValueChangedCallback(int32_t uid) {
  cancelValueListener(uid, &detail::SimValue::changed);
}

HAL_EXPORT int32_t HALSIM_RegisterSimValueResetCallback(HAL_SimValueHandle handle, void* param,
                                                        HALSIM_SimValueCallback callback,
                                                        HAL_Bool /*initialNotify: ignored*/) {
  // HAL_ResetSimValue acts on int, long and double values only; a listener on another type gets
  // its uid but hears of no reset.
  return registerValueListener(handle, param, callback, &detail::SimValue::reset, false);
}

HAL_EXPORT void HALSIM_CancelSimValueResetCallback(int32_t uid) {
  cancelValueListener(uid, &detail::SimValue::reset);
}

HAL_EXPORT HAL_SimValueHandle HALSIM_GetSimValueHandle(HAL_SimDeviceHandle device,
                                                       const char* name) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  const detail::SimDevice* found = store.robotStubs ? nullptr : detail::deviceAt(store, device);
  if (found == nullptr || name == nullptr) return 0;
  for (std::size_t index = 0; index < found->values.size(); ++index) {
    // The first match is the only one, because addValue refuses a name the device already has.
    if (found->values[index]->name == name) return detail::valueHandle(device, index);
  }
  return 0;
}

HAL_EXPORT void HALSIM_EnumerateSimValues(HAL_SimDeviceHandle device, void* param,
                                          HALSIM_SimValueCallback callback) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  const detail::SimDevice* found = store.robotStubs ? nullptr : detail::deviceAt(store, device);
  if (found == nullptr || callback == nullptr) return;
  forEachValue(*found, device, [&](const detail::SimValue& value, HAL_SimValueHandle handle) {
    callback(value.name.c_str(), param, handle, value.direction, &value.value);
  });
}

// The array returned belongs to the value and is read after the lock is released. The caller must
// not free it, nor use it once the device is freed or the data reset. `numOptions` is written in
// every case, so it may not be null.
HAL_EXPORT const char** HALSIM_GetSimValueEnumOptions(HAL_SimValueHandle handle,
                                                      int32_t* numOptions) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  detail::SimValue* value = store.robotStubs ? nullptr : detail::valueAt(store, handle);
  *numOptions = value == nullptr ? 0 : static_cast<int32_t>(value->optionNames.size());
  // An empty vector's data() need not be null, so the case without options is checked explicitly.
  return value == nullptr || value->optionNames.empty() ? nullptr : value->optionNames.data();
}

// Filled only by HAL_CreateSimValueEnumDouble. A value with three options made by
// HAL_CreateSimValueEnum reports 3 names but 0 numbers and null here. The pointer lasts as long as
// that of the names.
HAL_EXPORT const double* HALSIM_GetSimValueEnumDoubleValues(HAL_SimValueHandle handle,
                                                            int32_t* numOptions) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  const detail::SimValue* value = store.robotStubs ? nullptr : detail::valueAt(store, handle);
  *numOptions = value == nullptr ? 0 : static_cast<int32_t>(value->optionValues.size());
  return value == nullptr || value->optionValues.empty() ? nullptr : value->optionValues.data();
}

// Drops the devices without telling the freed callbacks, and leaves the robot's stubs switched as
// they were. Handles start from 1 again, so one kept from before may come to name a different
// device.
HAL_EXPORT void HALSIM_ResetSimDeviceData(void) {
  auto& store = simDevices();
  std::lock_guard lock(store.mutex);
  store.slots.clear();
  // Has to be emptied along with the slots: a leftover index would make takeSlot hand out a
  // position past the end of the cleared table.
  store.freeSlots.clear();
  store.enabled.clear();
  store.created = nullptr;
  store.freed = nullptr;
}


// The stand-in's SimDevices (internal to the library), kept as WPILib's
// desktop platform keeps them: devices in slots (handle = slot + 1; a freed
// slot is used again only once four have been freed), each with its values in
// the order made (value handle = device handle << 16 | index + 1), their
// callbacks, and the table of prefixes allowed. One recursive lock guards it
// all; callbacks that are told of a change run with it released, so the
// objects they are given are shared and outlive a free that races them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/HalSimDeviceData.h"

namespace HalSim::detail {

template <typename Callback>
struct Listener {
  std::int32_t uid;
  Callback callback;
  void* param;
  std::string prefix;  // device created and freed callbacks only
};

// Copied on registration, shared by a dispatch in progress: a set costs no
// copy of the list.
template <typename Callback>
using Listeners = std::shared_ptr<const std::vector<Listener<Callback>>>;

struct SimValue {
  std::string name;
  std::int32_t direction;
  HAL_Value value;
  std::vector<std::string> options;     // an enum's option strings
  std::vector<const char*> optionNames;  // pointers into options, as handed out
  std::vector<double> optionValues;
  Listeners<HALSIM_SimValueCallback> changed;
  Listeners<HALSIM_SimValueCallback> reset;
};

struct SimDevice {
  std::string name;
  std::vector<std::shared_ptr<SimValue>> values;
  Listeners<HALSIM_SimValueCallback> valueCreated;
};

struct SimDevices {
  std::recursive_mutex mutex;
  std::vector<std::shared_ptr<SimDevice>> slots;  // null: free
  std::deque<std::size_t> freeSlots;              // oldest first
  std::vector<std::pair<std::string, bool>> enabled;  // prefix, allowed
  Listeners<HALSIM_SimDeviceCallback> created;
  Listeners<HALSIM_SimDeviceCallback> freed;
  std::int32_t lastUid = 0;
  bool robotStubs = false;  // HalSim::SimDevice::actAsRobot
};

// Most devices, and most values a device holds (the handles' bit fields).
constexpr std::size_t kMostSimDevices = 4095;
constexpr std::size_t kMostSimValues = 4095;

// Never destroyed: callbacks may come until the process ends.
SimDevices& simDevices();

// With the lock held: the device or value of a handle, or null.
SimDevice* deviceAt(SimDevices& store, HAL_SimDeviceHandle handle);
SimValue* valueAt(SimDevices& store, HAL_SimValueHandle handle);
// The same, shared, for a callback to hold while the lock is released.
std::shared_ptr<SimValue> sharedValueAt(SimDevices& store, HAL_SimValueHandle handle);

HAL_SimValueHandle valueHandle(HAL_SimDeviceHandle device, std::size_t index);
HAL_SimDeviceHandle deviceOfValue(HAL_SimValueHandle value);

// Whether `name` starts with `prefix`.
bool startsWith(const std::string& name, const std::string& prefix);

// The device's name as both sides of the platform give it: NULL for a handle
// that is not a device, "" with the robot's stubs. Takes the lock.
const char* deviceName(HAL_SimDeviceHandle handle);

// With the lock held: the device named exactly `name`, or 0.
HAL_SimDeviceHandle deviceNamed(SimDevices& store, const char* name);
// With the lock held: whether the prefix table lets a device of that name be
// made (the longest prefix set decides; allowed where none is).
bool creationAllowed(const SimDevices& store, const std::string& name);

// Without the lock: tells the listeners whose prefix the device's name starts
// with, or every value listener, of `device` or `value`.
void tell(const Listeners<HALSIM_SimDeviceCallback>& listeners, const SimDevice& device,
          HAL_SimDeviceHandle handle);
void tell(const Listeners<HALSIM_SimValueCallback>& listeners, const SimValue& value,
          HAL_SimValueHandle handle, const HAL_Value& now);

// With the lock held: a copy of `listeners` with one more, its uid (-1 for a
// null callback).
template <typename Callback>
std::int32_t addListener(SimDevices& store, Listeners<Callback>& listeners, Callback callback,
                         void* param, std::string prefix = {}) {
  if (callback == nullptr) return -1;
  auto more = listeners ? std::make_shared<std::vector<Listener<Callback>>>(*listeners)
                        : std::make_shared<std::vector<Listener<Callback>>>();
  more->push_back({++store.lastUid, callback, param, std::move(prefix)});
  listeners = std::move(more);
  return store.lastUid;
}

// With the lock held: removes the listener `uid` if it is in `listeners`.
template <typename Callback>
void cancelListener(Listeners<Callback>& listeners, std::int32_t uid) {
  const auto matches = [uid](const Listener<Callback>& listener) { return listener.uid == uid; };
  if (!listeners || std::none_of(listeners->begin(), listeners->end(), matches)) return;
  auto fewer = std::make_shared<std::vector<Listener<Callback>>>(*listeners);
  std::erase_if(*fewer, matches);
  listeners = std::move(fewer);
}

}  // namespace HalSim::detail

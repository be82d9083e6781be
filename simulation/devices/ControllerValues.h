// The simulated controllers as SimDevices ("CANMotor:OrvexQuad[n]",
// "CANMotor:OrvexSmall[n]"; simulation/devices/ControllerValues.cpp lists their
// values), kept in step with the controllers (simulation/devices/SimValues.h).
#pragma once

#include <mutex>

#include "simulation/devices/Bus.h"

namespace OrvexSim::detail {

// Makes the SimDevice of `deviceNumber` match the controller placed there
// now: frees the one shown before and makes one for the controller there, if
// any. Call without the bus's lock.
void showController(int deviceNumber);

// Frees every controller's SimDevice. Call without the bus's lock.
void hideControllers();

// Placed before a function's bus lock: on leaving, once the lock is released,
// shows what is placed at the device number then (showController).
class ShowOnLeaving {
 public:
  explicit ShowOnLeaving(int deviceNumber) : deviceNumber_(deviceNumber) {}
  ~ShowOnLeaving() { showController(deviceNumber_); }
  ShowOnLeaving(const ShowOnLeaving&) = delete;
  ShowOnLeaving& operator=(const ShowOnLeaving&) = delete;

 private:
  int deviceNumber_;
};

// For every controller.
inline constexpr int kEveryController = -1;

// With the bus's lock held in `lock`: notes the values that changed of the
// controllers touched since (bus.touched: a frame concerned them, or the
// control interface), releases the lock and sets them.
void publishAndUnlock(Bus& bus, std::unique_lock<std::mutex>& lock);

// Placed after a function's bus lock: on leaving, publishAndUnlock.
class PublishOnLeaving {
 public:
  PublishOnLeaving(Bus& bus, std::unique_lock<std::mutex>& lock) : bus_(bus), lock_(lock) {}
  ~PublishOnLeaving() { publishAndUnlock(bus_, lock_); }
  PublishOnLeaving(const PublishOnLeaving&) = delete;
  PublishOnLeaving& operator=(const PublishOnLeaving&) = delete;

 private:
  Bus& bus_;
  std::unique_lock<std::mutex>& lock_;
};

}  // namespace OrvexSim::detail

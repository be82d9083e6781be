// What the two controller models share: one body of code for opening a
// controller, its commands and its queries, with each model's differences
// given as data. The drivers of both models (driver/quad/, driver/small/) call this, and
// this calls the controller link (driver/link/).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "driver/controller/OrvexInfo.h"
#include "driver/link/Heartbeat.h"
#include "protocol/Messages.h"

namespace OrvexModel {

// One controller model. The two instances live in the model driver files.
struct Model {
  // The model's module state: the device number of its last valid create,
  // which every later message of the model goes to, and the newest heartbeat
  // thread object. Written and read by several threads, hence atomic (relaxed).
  std::atomic<std::int32_t>& deviceID;
  std::atomic<Orvex::HeartbeatThread*>& task;
  double queryPause;  // seconds between request and reply
  OrvexInfo::HardwareTextVariant hardwareText;
  const char* createdLine;  // written after a successful create; nullptr: nothing
  double (*current)(const Orvex::Frame& reply);  // how its current reply reads
  bool currentErrorNamesMotor;    // the current error line ends " for motor: N"
};

// The single-channel model has no channel index; its frames carry this.
constexpr signed char kNoChannel = 0;

// Checks the device number (1-63) and frequency (0-20000), stores the device
// number, opens the controller, sends the frequency for `motor`, clears `stop`
// and starts the heartbeat. Returns the platform's handle, or 0 after printing
// the failure's line.
std::int32_t create(const Model& model, std::int16_t deviceNumber, std::int16_t frequency,
                    bool& stop, signed char motor);
// Releases the platform handle only; the heartbeat goes on.
void destroy(std::int32_t handle);

void configure(const Model& model, std::int32_t frequency, signed char motor);
void setSpeed(const Model& model, signed char motor, double speed);
void disable(const Model& model, signed char motor);
void resetEncoder(const Model& model, signed char motor);

// The queries both models answer alike; each prints its error text when no
// reply came and reads zeros then.
std::int32_t deviceNumber(const Model& model);
std::int32_t frequency(const Model& model);
double current(const Model& model, signed char motor);

}  // namespace OrvexModel

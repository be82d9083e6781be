// What the controller models share: one body of code for opening a
// controller, its commands and its queries, with each model's differences
// given as data, from its row (protocol/Models.h). The drivers of the models
// (driver/quad/, driver/small/) call this, and this calls the controller link
// (driver/link/).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "driver/controller/OrvexInfo.h"
#include "driver/link/Heartbeat.h"
#include "protocol/Messages.h"
#include "protocol/Models.h"

namespace OrvexModel {

// One controller model: an instance per model driver, made from its row by
// modelOf. The pause and the current's reader are the row's, held apart so
// that the tests of the shared code can give their own.
struct Model {
  // The model's module state: the device number of its last valid create,
  // which every later message of the model goes to, and the newest heartbeat
  // thread object. Written and read by several threads, hence atomic (relaxed).
  std::atomic<std::int32_t>& deviceID;
  std::atomic<Orvex::HeartbeatThread*>& task;
  double queryPause;  // seconds between request and reply
  Orvex::Model row;   // its ranges, readings and texts
  const char* createdLine;  // written after a successful create; nullptr: nothing
  Orvex::Reader current;    // how its current reply reads
  bool currentErrorNamesMotor;    // the current error line ends " for motor: N"
};

// The driver's model of `row`: the pause and the current's reader its row gives.
constexpr Model modelOf(Orvex::Model row, std::atomic<std::int32_t>& deviceID,
                        std::atomic<Orvex::HeartbeatThread*>& task, const char* createdLine,
                        bool currentErrorNamesMotor) {
  const Orvex::ModelRow& facts = Orvex::rowOf(row);
  return {deviceID,
          task,
          std::chrono::duration<double>(facts.pause).count(),
          row,
          createdLine,
          Orvex::readerOf(Orvex::readingOf(facts, Orvex::Quantity::Current)->decoding),
          currentErrorNamesMotor};
}

// The single-channel model has no channel index; its frames carry this.
constexpr signed char kNoChannel = 0;

// Checks the device number and frequency against the row's ranges, stores the device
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

// The reading of `quantity` of the model's row: its request (for `motor`
// where it has one per channel) and its reply as the row reads it; prints
// `missing` when no reply came and reads zeros then.
double reading(const Model& model, Orvex::Quantity quantity, signed char motor,
               const char* missing);

}  // namespace OrvexModel

/*
 * Runs a controller from open to release for whichever model it is handed, taking ranges, requests
 * and reply formats from that model's row. A create stores the device number in the model's shared
 * atomic before it opens, configures and starts the heartbeat. Commands and queries take no handle
 * and rely on that stored number, so a create has to come first.
 */
#include "driver/controller/OrvexModel.h"

#include <exception>
#include <iostream>

#include "driver/controller/Exchange.h"
#include "driver/controller/Lines.h"
#include "driver/link/ErrorCodes.h"
#include "driver/link/Device.h"
#include "driver/link/Heartbeat.h"

namespace OrvexModel {
namespace {

void printError(int code) { printLine(Orvex::getErrorMessage(code)); }

// Opens the controller and starts its heartbeat; throws what the platform or
// the thread start throws.
std::int32_t open(const Model& model, std::int16_t deviceNumber, std::int16_t frequency,
                  bool& stop, signed char motor) {
  const std::int32_t handle = Orvex::openController(deviceNumber);
  configure(model, frequency, motor);
  // The heartbeat gets a copy of `stop`, so the flag is cleared first: a copy that is true would
  // end the loop before its first beat.
  stop = false;
  model.task.store(Orvex::startHeartbeat(handle, stop, deviceNumber), std::memory_order_relaxed);
  if (model.createdLine != nullptr) printLine(model.createdLine);
  return handle;
}

}  // namespace

std::int32_t create(const Model& model, std::int16_t deviceNumber, std::int16_t frequency,
                    bool& stop, signed char motor) {
  const Orvex::ModelRow& row = Orvex::rowOf(model.row);
  if (!row.deviceNumbers.holds(deviceNumber)) {
    printError(Orvex::Error::deviceIdOutOfRange);
    return 0;
  }
  if (!row.frequencies.holds(frequency)) {
    printError(Orvex::Error::frequencyOutOfRange);
    return 0;
  }
  // Stored before open(), whose configure already sends to this number. Heartbeats of earlier
  // creates keep the number they were started with.
  model.deviceID.store(deviceNumber, std::memory_order_relaxed);
  // Standard exceptions end here as a 0; one of another type passes on to the caller.
  try {
    return open(model, deviceNumber, frequency, stop, motor);
  } catch (const std::exception&) {
    // If writing the success line is what failed, the stream is left bad; the
    // failure line must still go out.
    std::cout.clear();
    printError(Orvex::Error::initFailed);
    return 0;
  }
}

void destroy(std::int32_t handle) { Orvex::releaseController(handle); }

// Tests no range, unlike create, and the frame carries only the low 16 bits: 70000 goes out as
// 4464.
void configure(const Model& model, std::int32_t frequency, signed char motor) {
  send(model, Orvex::Api::configureFrequency, Orvex::configurationFrame(motor, frequency));
}

// The sign travels as two flags after the magnitude: 0.5 gives bytes 50, 1, 0 and -0.5 gives 50,
// 0, 1, while 0 sets both flags.
void setSpeed(const Model& model, signed char motor, double speed) {
  send(model, Orvex::Api::setMotorSpeed, Orvex::speedFrame(motor, speed));
}

void disable(const Model& model, signed char motor) {
  send(model, Orvex::Api::disableMotor, Orvex::motorFrame(motor));
}

void resetEncoder(const Model& model, signed char motor) {
  send(model, Orvex::Api::resetEncoder, Orvex::motorFrame(motor));
}

std::int32_t deviceNumber(const Model& model) {
  return Orvex::deviceNumber(query(model, Orvex::Api::deviceNumberQuery, {},
                                   {Orvex::getErrorMessage(Orvex::Error::deviceIdMissing)})
                                 .bytes);
}

std::int32_t frequency(const Model& model) {
  return Orvex::frequency(query(model, Orvex::Api::frequencyQuery, {},
                                {Orvex::getErrorMessage(Orvex::Error::frequencyMissing)})
                              .bytes);
}

double current(const Model& model, signed char motor) {
  const Orvex::Reading& asked = *Orvex::readingOf(Orvex::rowOf(model.row), Orvex::Quantity::Current);
  const Reply reply = query(model, asked.request, Orvex::motorFrame(motor),
                            {Orvex::getErrorMessage(Orvex::Error::currentMissing),
                             model.currentErrorNamesMotor, motor});
  return model.current(reply.bytes);
}

double reading(const Model& model, Orvex::Quantity quantity, signed char motor,
               const char* missing) {
  // Dereferenced without a test, so the model's row must list `quantity`.
  const Orvex::Reading& asked = *Orvex::readingOf(Orvex::rowOf(model.row), quantity);
  const Orvex::Frame request = asked.perChannel ? Orvex::motorFrame(motor) : Orvex::Frame{};
  return Orvex::decode(asked.decoding, query(model, asked.request, request, {missing}).bytes);
}

}  // namespace OrvexModel

/*
 * Runs a motor controller on behalf of a driver, with the differences between controller models
 * (pause, current scale, texts) read from the Model passed in. create checks its arguments, stores
 * the device number in the model, opens the CAN device, configures the frequency and starts the
 * heartbeat. Commands and queries address whatever number the model holds, so they depend on
 * create having stored it.
 */
#include "quad/OrvexModel.h"

#include <exception>
#include <iostream>

#include "link/Catalogue.h"
#include "link/ErrorCodes.h"
#include "link/Heartbeat.h"
#include "link/Orvex.h"
#include "link/Query.h"
#include "platform/Platform.h"

namespace OrvexModel {
namespace {

constexpr std::uint16_t kHighestDeviceNumber = 63;
constexpr std::uint16_t kHighestFrequency = 20000;

int deviceOf(const Model& model) { return model.deviceID.load(std::memory_order_relaxed); }

// The base is for device 0 and the link adds the number: API 14 has base 0x020C0380, so device 5
// gets 0x020C0385.
void send(const Model& model, std::uint32_t api, Orvex::Frame frame) {
  Orvex::sendMessage(Orvex::identifierBase(api), frame.data(), deviceOf(model));
}

void printError(int code) { Orvex::printLine(Orvex::getErrorMessage(code)); }

// Opens the controller and starts its heartbeat; throws what the platform or
// the thread start throws.
std::int32_t open(const Model& model, std::int16_t deviceNumber, std::int16_t frequency,
                  bool& stop, signed char motor) {
  const std::int32_t handle =
      Platform::openDevice(Platform::kBus, Orvex::kManufacturer, deviceNumber, Orvex::kDeviceType);
  configure(model, frequency, motor);
  // Cleared before startHeartbeat is given the flag, so a true left from an earlier run is not
  // what the heartbeat starts with.
  stop = false;
  model.task.store(Orvex::startHeartbeat(handle, stop, deviceNumber), std::memory_order_relaxed);
  if (model.createdLine != nullptr) Orvex::printLine(model.createdLine);
  return handle;
}

}  // namespace

std::int32_t create(const Model& model, std::int16_t deviceNumber, std::int16_t frequency,
                    bool& stop, signed char motor) {
  // Unsigned 16-bit compares: 0 and every negative number fail both checks.
  if (static_cast<std::uint16_t>(deviceNumber - 1) > kHighestDeviceNumber - 1) {
    // The subtraction moves 1-63 to 0-62, which pass; 0 wraps to 65535 and 64 becomes 63, so both
    // end here.
    printError(Orvex::Error::deviceIdOutOfRange);
    return 0;
  }
  // 0 to 20000 pass; a negative value wraps above the limit, -1 to 65535.
  if (static_cast<std::uint16_t>(frequency) > kHighestFrequency) {
    printError(Orvex::Error::frequencyOutOfRange);
    return 0;
  }
  // Must precede open: its configure call takes the address from the model, not from an argument.
  model.deviceID.store(deviceNumber, std::memory_order_relaxed);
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

void destroy(std::int32_t handle) { Platform::releaseDevice(handle); }

// The range check is in create, not here. 20000 (0x4E20) goes out as bytes 0x20, 0x4E.
void configure(const Model& model, std::int32_t frequency, signed char motor) {
  send(model, Orvex::Api::configureFrequency, Orvex::configurationFrame(motor, frequency));
}

// The sign travels apart from the size: -0.25 sends magnitude 25 with direction bytes 0 and 1.
void setSpeed(const Model& model, signed char motor, double speed) {
  send(model, Orvex::Api::setMotorSpeed, Orvex::speedFrame(motor, speed));
}

void disable(const Model& model, signed char motor) {
  send(model, Orvex::Api::disableMotor, Orvex::motorFrame(motor));
}

// Serves replies whose answer is byte 0 alone, 0-255; missingCode selects the error text for the
// request made.
std::int32_t queryByte(const Model& model, long handle, std::uint32_t requestApi,
                       int missingCode) {
  const Orvex::Frame reply =
      Orvex::queryOrReport(requestApi, {}, deviceOf(model), handle, model.queryPause,
                           Orvex::getErrorMessage(missingCode));
  return reply[0];
}

double current(const Model& model, long handle, signed char motor) {
  const Orvex::Reply reply = Orvex::query(Orvex::Api::currentQuery, Orvex::motorFrame(motor),
                                          deviceOf(model), handle, model.queryPause);
  // A missing reply is printed, not thrown, and the sum below is still returned from reply.bytes.
  if (!reply.received) {
    std::cout << Orvex::getErrorMessage(Orvex::Error::currentMissing);
    // The index as a number: a signed char would stream as a character.
    if (model.currentErrorNamesMotor) std::cout << " for motor: " << int{motor};
    std::cout << std::endl;
  }
  // The divisor selects the payload layout: bytes 12 and 34 give 12.34 amps with a floating-point
  // 100, and 46 with 1, where both bytes are whole amps.
  return reply.bytes[0] + reply.bytes[1] / model.currentFractionDivisor;
}

std::string firmwareText(const Model& model, long handle) {
  return OrvexInfo::getFirmwareVersion(handle, deviceOf(model), model.queryPause);
}

// model.hardwareText decides how a model code that is neither quad nor small reads.
std::string hardwareText(const Model& model, long handle) {
  return OrvexInfo::getHardwareVersion(handle, deviceOf(model), model.queryPause,
                                       model.hardwareText);
}

std::string serialText(const Model& model, long handle) {
  return OrvexInfo::getSerialNumber(handle, deviceOf(model), model.queryPause);
}

}  // namespace OrvexModel

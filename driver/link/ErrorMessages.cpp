/*
 * Turns an error code into its fixed English text. The texts are string literals, so callers
 * neither copy nor free them. The two texts that quote a range are named constants, which lets the
 * compiler check them against the model rows.
 */
#include "driver/link/ErrorCodes.h"
#include "driver/link/Orvex.h"
#include "protocol/Models.h"

namespace Orvex {
namespace {

constexpr const char* kFrequencyOutOfRange = "Motor frequency out of range [0;20000]";
constexpr const char* kDeviceIdOutOfRange = "Device ID out of range [1;63]";
// Ties the quoted limits to the rows: when a row's range changes and the text does not follow, the
// build stops here.
static_assert(endsWithEveryRange(kFrequencyOutOfRange, &ModelRow::frequencies));
static_assert(endsWithEveryRange(kDeviceIdOutOfRange, &ModelRow::deviceNumbers));

}  // namespace

const char* getErrorMessage(int code) {
  switch (code) {
    case Error::none: return "";
    case Error::initFailed: return "Orvex could not be initialized";
    case Error::frequencyOutOfRange: return kFrequencyOutOfRange;
    case Error::deviceIdOutOfRange: return kDeviceIdOutOfRange;
    case Error::deviceIdMissing: return "Device ID could not be obtained";
    case Error::frequencyMissing: return "Motor frequency could not be obtained";
    case Error::firmwareMissing: return "Firmware version could not be obtained";
    case Error::hardwareMissing: return "Hardware version could not be obtained";
    case Error::currentMissing: return "Motor current could not be obtained";
    case Error::temperatureMissing: return "Controller temp could not be obtained";
    case Error::encoderDistanceMissing: return "Encoder distance could not be obtained";
    // c_OrvexQuad_getRPM prints a text of its own instead of this one.
    case Error::encoderRpmMissing: return "Encoder RPM could not be obtained";
    case Error::i2cNotConnected: return "I2C device not connected";
    case Error::i2cConnected: return "I2C device is connected";
    case Error::i2cReadCountOutOfRange: return "Read count bytes out of range [1;)";
    case Error::i2cReadBufferNull: return "Read buffer is null";
    // Negative codes land here as well, so the result is never null and can be printed untested.
    default: return "Unknown error found";
  }
}

}  // namespace Orvex

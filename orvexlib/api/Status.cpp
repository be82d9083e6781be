// The text of every status of the C header, and of the platform's statuses
// that calls pass on.
#include "orvex/OrvexLib.h"
#include "orvexlib/bus/Port.h"
#include "orvexlib/devices/PlatformStatus.h"
#include "protocol/Models.h"

// The platform layer has its own constant for this status; they must stay equal for libraryText()
// to find its text.
static_assert(OrvexLib::kPlatformThrew == ORVEXLIB_ERROR_PLATFORM_THREW);

namespace {

// The limits are written out in these texts, while the checks on opening and configuring use the
// model rows.
constexpr const char* kDeviceNumberText = "device number out of range [1;63]";
constexpr const char* kFrequencyText = "motor frequency out of range [0;20000]";
// Ties the texts to the rows at compile time: changing a device number or frequency range in a row
// means changing the text above as well.
static_assert(Orvex::endsWithEveryRange(kDeviceNumberText, &Orvex::ModelRow::deviceNumbers));
static_assert(Orvex::endsWithEveryRange(kFrequencyText, &Orvex::ModelRow::frequencies));

// Null means that the status is not one of the library's own, which lets the caller look further;
// a new status needs its case here, or it ends up as a platform status or an unknown one.
const char* libraryText(OrvexLib_Status status) {
  switch (status) {
    case ORVEXLIB_OK: return "ok";
    case ORVEXLIB_ERROR_HANDLE: return "not the handle of an open device of this kind";
    case ORVEXLIB_ERROR_DEVICE_NUMBER: return kDeviceNumberText;
    case ORVEXLIB_ERROR_ALREADY_OPEN: return "the device is open already";
    case ORVEXLIB_ERROR_NUMBER_IN_USE:
      return "the device number is open as the other controller model (both answer to its CAN "
             "identifiers)";
    case ORVEXLIB_ERROR_READING: return "the device has no such reading, channel or input";
    case ORVEXLIB_ERROR_CHANNEL: return "channel out of range for this controller";
    case ORVEXLIB_ERROR_FREQUENCY: return kFrequencyText;
    case ORVEXLIB_ERROR_SPEED: return "speed is not a number";
    case ORVEXLIB_ERROR_ARGUMENT: return "null pointer, empty buffer or value not a finite number";
    case ORVEXLIB_ERROR_TEXT_TRUNCATED: return "the text did not fit the buffer";
    case ORVEXLIB_ERROR_TIMEOUT: return "no update within the time limit";
    case ORVEXLIB_ERROR_BOARD: return "I2C port not 0 or 1, or reference voltage outside [0.1;10] V";
    case ORVEXLIB_ERROR_SETTING: return "no such setting, or value out of its range";
    case ORVEXLIB_ERROR_THREAD: return "the bus thread could not be started";
    case ORVEXLIB_ERROR_PRIORITY: return "the system refused the bus thread's real-time priority";
    case ORVEXLIB_ERROR_CLOSED: return "the device was closed during the wait";
    case ORVEXLIB_ERROR_FORKED:
      return "this process is a fork of one that had devices open: open them in the process that "
             "uses them";
    case ORVEXLIB_ERROR_PLATFORM_THREW: return "a call of the platform library threw: nothing was sent";
    default: return nullptr;
  }
}

}  // namespace

// The library's texts are asked first, so they win should a platform status have the same number.
// The result is not null for any status, since the last line catches what neither source knows.
extern "C" const char* OrvexLib_statusText(OrvexLib_Status status) {
  if (const char* text = libraryText(status); text != nullptr) return text;
  if (const char* text = OrvexLib::platformStatusText(status); text != nullptr) return text;
  return "unknown status";
}

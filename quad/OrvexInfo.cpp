/*
 * Asks a controller for its firmware version, hardware version or serial number and turns the
 * reply bytes into display text. Each call sends its own request with the caller's handle and
 * pause and keeps nothing between calls. The firmware and hardware calls also hand over an error
 * text for a missing reply; the serial call hands over none.
 */
#include "quad/OrvexInfo.h"

#include <cstdint>
#include <cstdio>

#include "link/Catalogue.h"
#include "link/ErrorCodes.h"
#include "link/Orvex.h"
#include "link/Query.h"

// Each text is formatted into a stack buffer first, so the returned string is
// the routine's only allocation.
namespace OrvexInfo {
namespace {

constexpr unsigned char kQuadModel = 1;
constexpr unsigned char kSmallModel = 2;

std::string hardwareText(const char* model, unsigned version) {
  char text[48];
  std::snprintf(text, sizeof text, "Hardware: Orvex %s, Version: %u", model, version);
  return text;
}

// Widened to match %lX. The value stays within 32 bits, so it prints as exactly 8 digits even
// where long has 64.
unsigned long serialWord(const Orvex::Reply& reply) { return Orvex::readU32(reply.bytes); }

}  // namespace

std::string getFirmwareVersion(long handle, int deviceNumber, double pauseSeconds) {
  const Orvex::Frame reply =
      Orvex::queryOrReport(Orvex::Api::firmwareQuery, {}, deviceNumber, handle, pauseSeconds,
                           Orvex::getErrorMessage(Orvex::Error::firmwareMissing));
  char text[48];
  std::snprintf(text, sizeof text, "Firmware Version: [%u.%u.%u]", unsigned{reply[0]},
                unsigned{reply[1]}, unsigned{reply[2]});
  return text;
}

std::string getHardwareVersion(long handle, int deviceNumber, double pauseSeconds,
                               HardwareTextVariant variant) {
  const Orvex::Frame reply =
      Orvex::queryOrReport(Orvex::Api::hardwareQuery, {}, deviceNumber, handle, pauseSeconds,
                           Orvex::getErrorMessage(Orvex::Error::hardwareMissing));
  if (reply[0] == kQuadModel) return hardwareText("Quad", reply[1]);
  // The quad code is tested first, so the Small variant takes every code but 1: code 7 reads as
  // Small there, and as no hardware otherwise.
  if (reply[0] == kSmallModel || variant == HardwareTextVariant::Small) {
    return hardwareText("Small", reply[1]);
  }
  return "No Hardware Found!";
}

std::string getSerialNumber(long handle, int deviceNumber, double pauseSeconds) {
  // One request and one pause, then the three words with no pause between them.
  const Orvex::Reply first =
      Orvex::query(Orvex::Api::serialQuery, {}, deviceNumber, handle, pauseSeconds);
  const Orvex::Reply second = Orvex::receiveReply(Orvex::Api::serialReply2, deviceNumber);
  const Orvex::Reply third = Orvex::receiveReply(Orvex::Api::serialReply3, deviceNumber);
  // sizeof counts the terminating null, so the 26 characters fit exactly.
  char text[sizeof "XXXXXXXX-XXXXXXXX-XXXXXXXX"];
  std::snprintf(text, sizeof text, "%08lX-%08lX-%08lX", serialWord(first), serialWord(second),
                serialWord(third));
  return text;
}

}  // namespace OrvexInfo

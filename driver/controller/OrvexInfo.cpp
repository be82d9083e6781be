/*
 * Builds the information texts by querying a model's controller and formatting the decoded reply
 * bytes. Firmware and hardware each take one query that carries the error text for a missing
 * reply, while the serial number reads three replies through one Exchange object. Nothing is
 * cached here, so each call asks the controller again.
 */
#include "driver/controller/OrvexInfo.h"

#include <cstdint>
#include <cstdio>

#include "driver/controller/Exchange.h"
#include "driver/link/ErrorCodes.h"

// Each text is formatted into a stack buffer first, so the returned string is
// the routine's only allocation.
namespace OrvexInfo {
namespace {

std::string hardwareText(const char* model, unsigned version) {
  // The longest text fits: 32 characters up to the number for "Small", at most 10 digits and the
  // terminator make 43 of 48 bytes.
  char text[48];
  std::snprintf(text, sizeof text, "Hardware: Orvex %s, Version: %u", model, version);
  return text;
}

// The unsigned long result matches the %08lX conversions in getSerialNumber; changing one means
// changing the other.
unsigned long serialWord(const OrvexModel::Reply& reply) { return Orvex::serialWord(reply.bytes); }

OrvexModel::MissingLine missing(int code) { return {Orvex::getErrorMessage(code)}; }

}  // namespace

std::string getFirmwareVersion(const OrvexModel::Model& model) {
  const Orvex::Firmware version = Orvex::firmware(
      OrvexModel::query(model, Orvex::Api::firmwareQuery, {}, missing(Orvex::Error::firmwareMissing))
          .bytes);
  char text[48];
  // The braces widen each part to the unsigned that %u expects and would refuse a narrowing
  // conversion.
  std::snprintf(text, sizeof text, "Firmware Version: [%u.%u.%u]", unsigned{version.major},
                unsigned{version.minor}, unsigned{version.patch});
  return text;
}

std::string getHardwareVersion(const OrvexModel::Model& model) {
  const Orvex::Hardware hardware = Orvex::hardware(
      OrvexModel::query(model, Orvex::Api::hardwareQuery, {}, missing(Orvex::Error::hardwareMissing))
          .bytes);
  if (hardware.model == Orvex::kQuadModelCode) return hardwareText("Quad", hardware.version);
  // Tested after Quad, so a reply with the quad code reads "Quad" even for the small variant.
  if (hardware.model == Orvex::kSmallModelCode ||
      model.hardwareText == HardwareTextVariant::Small) {
    return hardwareText("Small", hardware.version);
  }
  return "No Hardware Found!";
}

std::string getSerialNumber(const OrvexModel::Model& model) {
  // One request and one pause, then the three words with no pause between them.
  OrvexModel::Exchange exchange(model, Orvex::Api::serialQuery);
  const OrvexModel::Reply first = exchange.query({}, {});
  const OrvexModel::Reply second = exchange.receive(Orvex::Api::serialReply2);
  const OrvexModel::Reply third = exchange.receive(Orvex::Api::serialReply3);
  // Sized by the pattern with its terminator: 3 * 8 digits + 2 dashes + 1 = 27 bytes.
  char text[sizeof "XXXXXXXX-XXXXXXXX-XXXXXXXX"];
  std::snprintf(text, sizeof text, "%08lX-%08lX-%08lX", serialWord(first), serialWord(second),
                serialWord(third));
  return text;
}

}  // namespace OrvexInfo

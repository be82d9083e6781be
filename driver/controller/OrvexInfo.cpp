#include "driver/controller/OrvexInfo.h"

#include <cstdint>

#include "driver/controller/Exchange.h"
#include "driver/link/ErrorCodes.h"
#include "protocol/Texts.h"

// Each text is formatted into a stack buffer first, so the returned string is
// the routine's only allocation.
namespace OrvexInfo {
namespace {

OrvexModel::MissingLine missing(int code) { return {Orvex::getErrorMessage(code)}; }

}  // namespace

std::string getFirmwareVersion(const OrvexModel::Model& model) {
  const Orvex::Firmware version = Orvex::firmware(
      OrvexModel::query(model, Orvex::Api::firmwareQuery, {}, missing(Orvex::Error::firmwareMissing))
          .bytes);
  char text[Orvex::kTextBytes];
  Orvex::firmwareText(text, sizeof text, version);
  return text;
}

std::string getHardwareVersion(const OrvexModel::Model& model) {
  const Orvex::Hardware hardware = Orvex::hardware(
      OrvexModel::query(model, Orvex::Api::hardwareQuery, {}, missing(Orvex::Error::hardwareMissing))
          .bytes);
  char text[Orvex::kTextBytes];
  Orvex::hardwareText(text, sizeof text, model.row, hardware);
  return text;
}

std::string getSerialNumber(const OrvexModel::Model& model) {
  // One request and one pause, then the three words with no pause between them.
  OrvexModel::Exchange exchange(model, Orvex::Api::serialQuery);
  const OrvexModel::Reply first = exchange.query({}, {});
  const OrvexModel::Reply second = exchange.receive(Orvex::Api::serialReply2);
  const OrvexModel::Reply third = exchange.receive(Orvex::Api::serialReply3);
  char text[Orvex::kTextBytes];
  Orvex::serialText(text, sizeof text,
                    {Orvex::serialWord(first.bytes), Orvex::serialWord(second.bytes),
                     Orvex::serialWord(third.bytes)});
  return text;
}

}  // namespace OrvexInfo

// The controllers' texts, in the formats robot code already knows from the
// JNI driver: firmware, hardware (by the model code, as each model reads an
// unknown one) and the serial number's three words.
#include <cstdio>
#include <cstring>

#include "orvexlib/api/Resolve.h"
#include "protocol/Messages.h"

namespace OrvexLib {
namespace {

constexpr const char* kQuadModel = "Hardware: Orvex Quad, Version: ";
constexpr const char* kSmallModel = "Hardware: Orvex Small, Version: ";

int hardware(Kind kind, const Words& words, char* text, std::size_t size) {
  const unsigned version = words[1];
  if (words[0] == Orvex::kQuadModelCode) return std::snprintf(text, size, "%s%u", kQuadModel, version);
  if (words[0] == Orvex::kSmallModelCode || kind == Kind::Small) {
    return std::snprintf(text, size, "%s%u", kSmallModel, version);
  }
  return std::snprintf(text, size, "No Hardware Found!");
}

}  // namespace

std::int32_t formatText(Kind kind, std::int32_t text, const Words& words, bool received,
                        char* buffer, std::int32_t bufferBytes) {
  char whole[ORVEXLIB_TEXT_CAPACITY] = "";
  if (received) {
    switch (text) {
      case ORVEXLIB_TEXT_FIRMWARE:
        std::snprintf(whole, sizeof whole, "Firmware Version: [%u.%u.%u]", words[0], words[1], words[2]);
        break;
      case ORVEXLIB_TEXT_HARDWARE: hardware(kind, words, whole, sizeof whole); break;
      case ORVEXLIB_TEXT_SERIAL:
        std::snprintf(whole, sizeof whole, "%08X-%08X-%08X", words[0], words[1], words[2]);
        break;
      default: break;
    }
  }
  const auto needed = static_cast<std::int32_t>(std::strlen(whole) + 1);
  const std::int32_t copied = needed < bufferBytes ? needed : bufferBytes;
  std::memcpy(buffer, whole, static_cast<std::size_t>(copied - 1));
  buffer[copied - 1] = '\0';
  return needed;
}

}  // namespace OrvexLib

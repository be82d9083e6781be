// The controllers' texts, in the formats of protocol/Texts.h, which the JNI
// driver writes too.
#include <cstring>

#include "orvexlib/api/Resolve.h"
#include "protocol/Texts.h"

namespace OrvexLib {

std::int32_t formatText(Kind kind, std::int32_t text, const Words& words, bool received,
                        char* buffer, std::int32_t bufferBytes) {
  // Stays empty when nothing was received or the text is unknown: the caller then gets just the
  // NUL, and 1 is returned.
  char whole[ORVEXLIB_TEXT_CAPACITY] = "";
  if (received) {
    switch (text) {
      case ORVEXLIB_TEXT_FIRMWARE:
        // Each word carries one byte of the version; the casts keep the low 8 bits.
        Orvex::firmwareText(whole, sizeof whole,
                            {static_cast<std::uint8_t>(words[0]), static_cast<std::uint8_t>(words[1]),
                             static_cast<std::uint8_t>(words[2])});
        break;
      case ORVEXLIB_TEXT_HARDWARE:
        Orvex::hardwareText(whole, sizeof whole, static_cast<Orvex::Model>(kind),
                            {static_cast<std::uint8_t>(words[0]), static_cast<std::uint8_t>(words[1])});
        break;
      case ORVEXLIB_TEXT_SERIAL: Orvex::serialText(whole, sizeof whole, words); break;
      default: break;
    }
  }
  const auto needed = static_cast<std::int32_t>(std::strlen(whole) + 1);
  // For 10 characters, needed is 11; a buffer of 8 gets 7 characters and the NUL, and 11 is still
  // returned. The buffer must hold at least 1 byte, which OrvexLib_readText() checks.
  const std::int32_t copied = needed < bufferBytes ? needed : bufferBytes;
  std::memcpy(buffer, whole, static_cast<std::size_t>(copied - 1));
  buffer[copied - 1] = '\0';
  return needed;
}

}  // namespace OrvexLib

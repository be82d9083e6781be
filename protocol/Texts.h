// The controllers' information texts, one format each, as robot code knows
// them from the JNI driver; the device API writes the same. Each writes into
// `text` (`size` bytes, cut to fit) as snprintf does and returns the length
// of the whole text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "protocol/Messages.h"
#include "protocol/Models.h"

namespace Orvex {

// Room for any of the texts and its NUL.
inline constexpr std::size_t kTextBytes = 48;

// "Firmware Version: [a.b.c]".
inline int firmwareText(char* text, std::size_t size, const Firmware& version) {
  return std::snprintf(text, size, "Firmware Version: [%u.%u.%u]", unsigned{version.major},
                       unsigned{version.minor}, unsigned{version.patch});
}

// "Hardware: Orvex Quad, Version: n" for the model whose code the reply
// carries; for a code of no model, the asking model's name where its row says
// so, else "No Hardware Found!".
inline int hardwareText(char* text, std::size_t size, Model asking, const Hardware& hardware) {
  const ModelRow* named = rowWithCode(hardware.model);
  if (named == nullptr && rowOf(asking).namesItselfForUnknownCode) named = &rowOf(asking);
  if (named == nullptr) return std::snprintf(text, size, "No Hardware Found!");
  return std::snprintf(text, size, "Hardware: %.*s, Version: %u",
                       static_cast<int>(named->hardwareName.size()), named->hardwareName.data(),
                       unsigned{hardware.version});
}

// "XXXXXXXX-XXXXXXXX-XXXXXXXX": the three serial words in uppercase hex.
inline int serialText(char* text, std::size_t size, const std::array<std::uint32_t, 3>& words) {
  // unsigned long: at least 32 bits everywhere, where unsigned int need not be.
  return std::snprintf(text, size, "%08lX-%08lX-%08lX", static_cast<unsigned long>(words[0]),
                       static_cast<unsigned long>(words[1]), static_cast<unsigned long>(words[2]));
}

}  // namespace Orvex

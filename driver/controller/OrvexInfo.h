// The information texts that both controller models answer: firmware version,
// hardware model and version, serial number.
#pragma once

#include <string>

namespace OrvexModel {
struct Model;
}

namespace OrvexInfo {

// How the hardware text treats a model byte other than 1 and 2 (or a missing
// reply): the four-channel driver says "No Hardware Found!", the single-channel
// driver names itself.
enum class HardwareTextVariant { Quad, Small };

// Each routine queries the model's controller and builds its text from the
// reply, or from zeros when none came.

// "Firmware Version: [a.b.c]"; prints the firmware error line on a missing reply.
std::string getFirmwareVersion(const OrvexModel::Model& model);

// "Hardware: Orvex Quad, Version: n", "Hardware: Orvex Small, Version: n" or
// "No Hardware Found!" (the model's variant); prints the hardware error line
// on a missing reply.
std::string getHardwareVersion(const OrvexModel::Model& model);

// "XXXXXXXX-XXXXXXXX-XXXXXXXX": the three serial words in uppercase hex.
// A missing word reads 00000000; nothing is printed.
std::string getSerialNumber(const OrvexModel::Model& model);

}  // namespace OrvexInfo

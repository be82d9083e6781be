// The information texts that both controller models answer: firmware version,
// hardware model and version, serial number.
#pragma once

#include <string>

namespace OrvexModel {
struct Model;
}

namespace OrvexInfo {

// Each routine queries the model's controller and builds its text from the
// reply, or from zeros when none came.

// "Firmware Version: [a.b.c]"; prints the firmware error line on a missing reply.
std::string getFirmwareVersion(const OrvexModel::Model& model);

// The hardware text of protocol/Texts.h for the model's row; prints the
// hardware error line on a missing reply.
std::string getHardwareVersion(const OrvexModel::Model& model);

// "XXXXXXXX-XXXXXXXX-XXXXXXXX": the three serial words in uppercase hex.
// A missing word reads 00000000; nothing is printed.
std::string getSerialNumber(const OrvexModel::Model& model);

}  // namespace OrvexInfo

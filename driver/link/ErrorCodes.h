// Error codes whose texts Orvex::getErrorMessage returns.
#pragma once

namespace Orvex::Error {
// Plain integer constants, shared between code that reports a condition and the switch in
// getErrorMessage that words it. The values must stay distinct, because two equal case labels in
// that switch would not compile.
constexpr int none = 0;
constexpr int initFailed = 1000;
constexpr int frequencyOutOfRange = 1001;
constexpr int deviceIdOutOfRange = 1002;
constexpr int deviceIdMissing = 1010;
constexpr int frequencyMissing = 1011;
constexpr int firmwareMissing = 1012;
constexpr int hardwareMissing = 1013;
constexpr int currentMissing = 1014;
constexpr int temperatureMissing = 1015;
constexpr int encoderDistanceMissing = 1020;
constexpr int encoderRpmMissing = 1021;
constexpr int i2cNotConnected = 2001;
constexpr int i2cConnected = 2002;
constexpr int i2cReadCountOutOfRange = 2010;
constexpr int i2cReadBufferNull = 2011;
}  // namespace Orvex::Error

// The Venli analog sensor board: a 12-bit, four-input converter with the
// ADS1015 register layout at I2C address 0x48 on port 1. Register 0 holds the
// latest conversion (12 bits, left-justified), register 1 the configuration.
// Nothing here prints or throws; failed transfers show only in the results.
// Conversions are three transfers each: callers serialise them.
#pragma once

#include <atomic>
#include <cstdint>

namespace VenliJNI {

// Module state. Fixed: the address and port. Changed by the operations: the
// configuration fields, the multiplier, the reference voltage, calibration.
// Atomic (relaxed) because several threads may read and write them.
extern std::atomic<std::int32_t> deviceAddress;  // 0x48
extern std::atomic<std::int32_t> port;           // 1
extern std::atomic<std::int32_t> mode;
extern std::atomic<std::int32_t> gain;
extern std::atomic<std::int32_t> sampleRate;
extern std::atomic<float> multiplierVolts;
extern std::atomic<float> vRef;
// [channel 0-1][0: low, 1: high], raw units.
extern std::atomic<std::int32_t> calibrationValues[2][2];

// Stores the reference voltage (volts), resets mode, gain and sample rate,
// opens the port and returns 1 if the board answers, else 0.
int c_initializeI2C(float referenceVoltage);
void c_closeI2C();
// Single-ended conversion of channel 0-3: 0-4095; 0 above 3, with no transfer.
std::int32_t c_getRawValue(unsigned char channel);
// The conversion x vRef / 2048, in single precision; 0 above channel 3.
float c_getVoltage(unsigned char channel);
int c_isConnected();

std::int32_t getSingle(unsigned char channel);
std::int32_t getAnalogData(unsigned char channel);
// Differential conversion of pair code 0x0000, 0x1000, 0x2000 or 0x3000
// (inputs 0-1, 0-3, 1-3, 2-3): bits 4-11 of the register; 0 for other codes.
std::int32_t getDiff(std::int32_t code);

void setMode(std::int32_t value);
void setGain(std::int32_t value);
void setSampleRate(std::int32_t value);
std::int32_t getMode();
std::int32_t getGain();
std::int32_t getSampleRate();
void updateMultiplierToVolts();
float getMultiplier();

// (value - inLow) x (outHigh - outLow) / (inHigh - inLow) + outLow, in single
// precision; NaN or infinity when inHigh equals inLow.
float mapf(float value, float inLow, float inHigh, float outLow, float outHigh);

void resetCalibration();
// Column 0 is the low value, 1 the high value. Indexes outside the 2 x 2 table
// touch nothing: the write is dropped, the read gives 0.
void setCalibration(unsigned char channel, std::int32_t column, std::int32_t value);
std::int32_t getCalibration(unsigned char channel, std::int32_t column);
// One reading of channel 0, then of channel 1, each widening its row.
void calibrate();
// The reading mapped from [low, high] of its row to [0, 1], clamped; NaN when
// the reading, low and high are equal. 0 with no transfer above channel 1.
float getScaledAnalogData(unsigned char channel);

// Register access. The "failed" results are 1 when the transfer failed.
std::int32_t readRegister(unsigned char reg);
int writeRegister(const unsigned char* bytes, std::int32_t count);
int writeI2C(std::int32_t reg, unsigned char value);
int writeBulkI2C(const unsigned char* bytes, std::int32_t count);
int readI2C(std::int32_t count, unsigned char* buffer);

// The same pause as the controller link's, without its handle argument.
void delay(double seconds);

}  // namespace VenliJNI

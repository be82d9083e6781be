// Control interface of the simulated platform's I2C bus.
//
// The bus carries one device, a model of the Venli board: an ADS1015-compatible
// converter at address 0x48 on port 1, with four analog inputs whose voltages
// tests (and desktop users) set. Tests can also script the bus directly:
// queued read bytes answer reads before the model does, and a chosen next write
// or read can be made to fail. Transfers are recorded, the newest of them
// (HalSim::setRecordLimit).
//
// The converter model:
// - every write sets the register pointer from its first byte (bits 0-1;
//   registers 0 conversion, 1 configuration, 2 and 3 thresholds); a write of
//   pointer plus two bytes stores them, MSB first, in the register pointed at,
//   except in the read-only conversion register, where they are ignored;
// - a read returns the register pointed at, MSB first; further bytes repeat
//   the same two;
// - the conversion register holds the 12-bit two's complement code, shifted
//   left by 4, of the input pair chosen by MUX (configuration bits 12-14: 0-3
//   AIN0-AIN1, AIN0-AIN3, AIN1-AIN3, AIN2-AIN3; 4-7 AIN0-AIN3 against ground)
//   at the full scale chosen by PGA (bits 9-11: +-6.144, 4.096, 2.048, 1.024,
//   0.512 V, and +-0.256 V for 5-7). The code is volts / full scale x 2048
//   rounded to nearest (halves away from zero), clipped to -2048..2047; a
//   negative single-ended input gives a negative code, as the difference does;
// - conversions take no time: a configuration write with the OS bit (15) set
//   converts at once; in continuous mode (MODE bit 8 clear) every read of the
//   conversion register converts the inputs as they are then. Reading the
//   configuration register shows OS set (no conversion in progress);
// - at load and after reset() the configuration is the power-up 0x8583.
//
// A read of the device first takes the oldest queued bytes (from any port or
// address, board present or not); with none queued the model answers.
// Transfers to the board's address on port 1 reach the model; every other
// transfer, and every transfer while the board is absent, fails with
// kTransferFailed. A successful transfer returns the number of bytes moved.
//
// All functions are thread-safe; the state lives until the process ends.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "sim/HalSim.h"

namespace HalSim::I2c {

constexpr std::int32_t kBoardPort = 1;
constexpr std::int32_t kBoardAddress = 0x48;
// What a failed transfer returns.
constexpr std::int32_t kTransferFailed = -1;

enum class Kind { Write, Read };

struct Transfer {
  Kind kind;
  std::int32_t port;
  std::int32_t address;
  std::int32_t count;               // bytes to write or to read, as passed
  std::vector<std::uint8_t> bytes;  // written, or returned to the reader
  std::int32_t result;
  Clock::time_point time;  // when the transfer was made
  std::thread::id caller;
};

// Write and read transfers, oldest first.
HALSIM_API std::vector<Transfer> transfers();
HALSIM_API void clearTransfers();

// Ports passed to HAL_InitializeI2C and HAL_CloseI2C, oldest first.
HALSIM_API std::vector<std::int32_t> openedPorts();
HALSIM_API std::vector<std::int32_t> closedPorts();

// Queues the bytes of one read: the next read takes them (its first
// min(count, size) bytes; the rest of its buffer stays as it was) and succeeds.
HALSIM_API void queueRead(const std::vector<std::uint8_t>& bytes);

// Makes the next transfer of `kind` fail with kTransferFailed; each call adds
// one failure. A failed read takes no queued bytes and writes no buffer.
HALSIM_API void failNext(Kind kind);

// Puts the board on the bus or takes it off.
HALSIM_API void setBoardPresent(bool present);

// Voltage of converter input 0-3 against ground; other inputs are ignored.
HALSIM_API void setInputVoltage(int input, double volts);

// The converter's registers as they stand (0 conversion, 1 configuration).
HALSIM_API std::uint16_t registerValue(int reg);

// Recording of transfers and port calls; on by default, off for benchmarks.
HALSIM_API void setRecording(bool on);

// Back to the state at load: board present at power-up with all inputs at
// 0 V, nothing recorded, queued or set to fail, recording on.
HALSIM_API void reset();

}  // namespace HalSim::I2c

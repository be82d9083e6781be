// Control interface of the simulated platform's I2C bus.
//
// The bus holds no device of its own. Its transfers follow WPILib's desktop
// platform: HAL_WriteI2C runs the port's Write simulation callbacks with the
// bytes sent, HAL_ReadI2C runs the port's Read callbacks on the caller's
// buffer, and a successful transfer returns 0 whether or not a callback
// answered it (WPILib's simulation reports every transfer done). A device
// model, such as the sensor board of the device library (simulation/devices/),
// registers those callbacks (HALSIM_RegisterI2C*Callback); they never see the
// device address.
//
// Tests script the bus besides:
// - queued read bytes answer a read (on any port, to any address) in place
//   of the Read callbacks, which then do not run, as the CAN receive asks its
//   callbacks only when it has no scripted answer;
// - failNext makes the next write or read fail;
// - setAcknowledged(false) makes every transfer fail, as on a real bus where
//   no device acknowledges its address (WPILib's desktop platform never fails
//   one);
// - setTransferTime and holdTransfers make a port's transfers slow or hang.
// A failed transfer returns kTransferFailed, runs no callbacks, takes no
// queued bytes and leaves the caller's buffer as it was. So does a transfer
// with arguments no device could take (a read of less than one byte or into
// no buffer, a negative write count or no bytes to write) or on a port the
// platform does not have (other than 0 and 1).
//
// Transfers and port calls are recorded, the newest of them
// (HalSim::setRecordLimit). All functions are thread-safe; the state lives
// until the process ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "standin/control/HalSim.h"

namespace HalSim::I2c {

// What a failed transfer returns; a successful one returns 0.
constexpr std::int32_t kTransferFailed = -1;

enum class Kind { Write, Read };

struct Transfer {
  Kind kind;
  std::int32_t port;
  std::int32_t address;
  std::int32_t count;               // bytes to write or to read, as passed
  std::vector<std::uint8_t> bytes;  // written, or in the reader's buffer after the read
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

// Makes the next transfer of `kind` fail; each call adds one failure. A
// transfer failed for another reason leaves the failure for the next one.
HALSIM_API void failNext(Kind kind);

// Whether transfers find a device that acknowledges them; true at load.
HALSIM_API void setAcknowledged(bool acknowledged);

// Every transfer on `port` (0 or 1) takes `time` (real time, asleep) before
// it goes on: a slow bus. 0 at load.
HALSIM_API void setTransferTime(std::int32_t port, std::chrono::microseconds time);

// Transfers on `port` wait, each inside its call, until releaseTransfers: a
// bus that hangs. reset() releases them too.
HALSIM_API void holdTransfers(std::int32_t port);
HALSIM_API void releaseTransfers(std::int32_t port);

// The transfers on `port` waiting now (held or taking their time).
HALSIM_API std::size_t waitingTransfers(std::int32_t port);

// Recording of transfers and port calls; on by default, off for benchmarks.
HALSIM_API void setRecording(bool on);

// Back to the state at load: transfers acknowledged, immediate and released,
// nothing recorded, queued or set to fail, recording on. Registered
// callbacks stay.
HALSIM_API void reset();

}  // namespace HalSim::I2c

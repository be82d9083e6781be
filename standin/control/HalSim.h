// Control interface of the simulated platform library (libwpiHal.so, or
// libwpiHald.so in Debug builds).
//
// The simulated platform implements the platform's C functions for desktop
// machines and tests. Tests use this interface to see what the driver sent and
// to script what the platform answers. All functions are thread-safe. The
// state lives until the process ends: heartbeat threads keep calling in.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/HalShared.h"
#include "standin/control/Export.h"

namespace HalSim {

using Bytes = std::array<std::uint8_t, 8>;
using Clock = std::chrono::steady_clock;

// The platform calls, for fault injection. Where the generations name a call
// differently, one kind stands for both.
enum class Call {
  InitializeCAN,
  CleanCAN,
  SendMessage,
  ReceiveMessage,
  ReadCANPacketLatest,
  GetSystemActive,  // and HAL_GetOutputsEnabled
  InitializeI2C,
  WriteI2C,
  ReadI2C,
  CloseI2C,
  GetCANStatus,
  GetTime,  // HAL_GetFPGATime, HAL_GetMonotonicTime, HAL_GetCANPacketBaseTime
  GetRuntimeType,
  GetVinVoltage,
  CreateNotifier,   // HAL_InitializeNotifier, HAL_CreateNotifier
  SetNotifierName,
  SetNotifierAlarm,  // HAL_UpdateNotifierAlarm, HAL_SetNotifierAlarm
  CancelNotifierAlarm,
  AcknowledgeNotifierAlarm,
  GetNotifierOverrun,
  WaitForNotifier,  // HAL_WaitForNotifierAlarm, WPI_WaitForObject(s) and their Timeout forms
  StopNotifier,
  DestroyNotifier,  // HAL_CleanNotifier, HAL_DestroyNotifier
  MakeEvent,
  SetEvent,
};

// Status the simulated receive reports when nothing is queued.
constexpr std::int32_t kNoSuchFrame = HAL_ERR_CANSessionMux_MessageNotFound;

struct SentFrame {
  std::uint32_t identifier;
  Bytes data;            // the first min(length, 8) bytes sent, the rest 0
  std::uint8_t length;   // as passed by the caller
  std::int32_t periodMs;
  Clock::time_point time;
  std::thread::id sender;
  std::int32_t status = 0;  // what the send reported (HalSimFaults.h); 0: it went out
  std::uint64_t platformMicros = 0;  // the platform's clock at the send (paused and stepped with it)
};

struct Reply {
  std::int32_t status = 0;
  std::uint8_t length = 8;  // reported to the caller; at most 8 bytes are written
  Bytes data{};
};

struct Open {
  std::int32_t manufacturer;
  std::int32_t deviceId;
  std::int32_t deviceType;
  std::int32_t handle;
};

struct LatestRead {
  std::int32_t handle;
  std::int32_t apiId;
};

enum class SystemActive {
  Inactive,
  Active,
  // In every thread, the first call of each pair answers active, the second not.
  ActiveThenInactive,
};

// Frames sent through HAL_CAN_SendMessage, oldest first (with those a fault
// kept off the bus).
HALSIM_API std::vector<SentFrame> sentFrames();
HALSIM_API void clearSentFrames();

// Queues a reply for receives of `identifier` (base + device number); each
// receive takes the oldest. With none queued a receive reports kNoSuchFrame.
HALSIM_API void queueReply(std::uint32_t identifier, const Reply& reply);

// Makes the next call of `call`, from any thread, throw std::runtime_error.
// With heartbeat threads running, one of them may take it instead of the
// caller meant (its cycle then sends nothing). Tests aim their faults with the
// forms below.
HALSIM_API void throwOnNextCall(Call call);

// As throwOnNextCall, for the calling thread's next call of `call` only. A
// fault the thread has not taken when it ends is forgotten.
HALSIM_API void throwOnNextCallOnThisThread(Call call);

// As throwOnNextCall, for the next call of `call` about `identifier` only: a
// send of that identifier, or a receive asking for it. Other calls carry no
// identifier and never take such a fault.
HALSIM_API void throwOnNextCallFor(Call call, std::uint32_t identifier);

// Makes every call of `call` about `identifier` (as throwOnNextCallFor) throw,
// from any thread, until stopThrowingFor the same pair.
HALSIM_API void throwOnEveryCallFor(Call call, std::uint32_t identifier);
HALSIM_API void stopThrowingFor(Call call, std::uint32_t identifier);

// The latest periodic frame of (handle, API number) for HAL_ReadCANPacketLatest.
HALSIM_API void setLatestFrame(std::int32_t handle, std::int32_t apiId, const Bytes& data);
HALSIM_API std::vector<LatestRead> latestReads();

// How both generations' enabled queries answer from now on: Active and
// Inactive set the Driver Station's enabled flag, attach the Driver Station
// and publish the state at once, as a robot program whose loop refreshed
// would see it.
HALSIM_API void setSystemActive(SystemActive state);

// What HAL_GetRuntimeType answers from now on, the generation's
// HAL_RuntimeType: a robot controller's (HAL_Runtime_RoboRIO2,
// HAL_RUNTIME_SYSTEMCORE, ...) lets a test take a library's robot path on the
// stand-in, which goes on simulating everything else. Simulation at load.
HALSIM_API void setRuntimeType(std::int32_t type);

// How long HALSIM_StepTiming waits for a notifier's thread to be done with
// its ring (back in its wait, 2026; acknowledged, 2027) before it aborts the
// process with their names: WPILib's simulation would wait for ever, and a
// test must fail rather than hang. 60 s at load.
HALSIM_API void setStepLimit(std::chrono::milliseconds limit);

// The handle the next HAL_InitializeCAN returns (then counting up, wrapping from
// the largest value to the smallest, skipping 0).
HALSIM_API void setNextHandle(std::int32_t handle);
HALSIM_API std::vector<Open> opens();
HALSIM_API std::vector<std::int32_t> releases();

// Recording of sent frames and platform calls; on by default, off for benchmarks.
HALSIM_API void setRecording(bool on);

// Each record (sent frames, opens, releases, latest reads, and the I2C bus's
// transfers and ports) keeps only its newest `entries`, 10000 at load: a long
// simulation runs in flat memory. Applies from the next entry recorded.
HALSIM_API void setRecordLimit(std::size_t entries);

// Back to the state at load: nothing recorded or queued, no fault
// (HalSimFaults.h) or throw waiting, system inactive, runtime simulation,
// input 12 V, handles from 1, recording on with the limit at load, the step
// limit at load, timing running (resumed where it was paused: the clock
// never goes back), and the I2C bus as at load (HalSimI2c.h). Notifiers
// stay: threads may be waiting on them. So do the simulation callbacks, which
// the simulated devices (simulation/devices/OrvexSim.h) register once per
// process. The devices are not the platform's: OrvexSim::removeAll() removes
// them.
HALSIM_API void reset();

}  // namespace HalSim

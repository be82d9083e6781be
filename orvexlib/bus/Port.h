// What the engine needs of the platform's CAN bus, as one interface: the
// platform itself (PlatformPort.h), or a simulated bus with simulated time in
// the engine's tests.
#pragma once

#include <cstdint>

#include "orvexlib/devices/Micros.h"
#include "protocol/Messages.h"

namespace OrvexLib {

// The status a port gives for a platform call that threw an exception (the
// C header's ORVEXLIB_ERROR_PLATFORM_THREW): nothing was sent or taken.
constexpr std::int32_t kPlatformThrew = -18;

// What a receive found: a frame (status 0), or what the platform reported in
// its place (a failure, a warning). Nothing is taken at its word: the
// engine checks each field.
struct Received {
  Orvex::Frame data{};          // at most 8 of its bytes
  Micros stamp = 0;             // when it arrived, on the stamp clock (Port::stampNow)
  std::int32_t status = 0;      // the platform's; 0 for a frame
  std::uint8_t length = 0;      // the length reported
  std::uint32_t identifier = 0; // the identifier reported
};

// The platform's view of the bus (HAL_CAN_GetCANStatus).
struct BusReport {
  double utilization = 0.0;
  std::int32_t status = 0;
};

class Port {
 public:
  virtual ~Port() = default;

  // The platform's clock (microseconds): the schedule's, the readings'.
  virtual Micros now() = 0;
  // The clock the platform stamps received frames on, now: the platform's
  // own on 2027; on 2026 the CAN time base, in whole milliseconds.
  virtual Micros stampNow() = 0;
  // A stamp on the platform's clock.
  virtual Micros toPlatform(Micros stamp) = 0;

  // Sends the frame once with the 29-bit identifier; the platform's status
  // (0: taken to send).
  virtual std::int32_t send(std::uint32_t identifier, const Orvex::Frame& frame) = 0;

  // Takes one received frame asked for by this identifier; false when the
  // platform reports that none has come. A call that threw gives a frame of
  // status kPlatformThrew.
  virtual bool receive(std::uint32_t identifier, Received& frame) = 0;

  // The latest periodic frame with API number `api` of the device the CAN
  // handle opened; false when none has come.
  virtual bool latest(std::int32_t canHandle, std::uint32_t api, Received& frame) = 0;

  // Whether the platform reports the robot's outputs enabled (false when it
  // cannot tell).
  virtual bool enabled() = 0;

  // What the platform reports of the bus.
  virtual BusReport busReport() = 0;
};

}  // namespace OrvexLib

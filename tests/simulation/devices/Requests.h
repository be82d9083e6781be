// Speaking to the simulated controllers as a driver does, through the
// platform alone: requests and commands built by protocol/Messages.h, and
// replies read after the pause a driver makes. The device library's own
// tests use no driver (the driver against the devices is tests/system's).
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "protocol/Messages.h"

namespace TestRequests {

// The four-channel driver's pause between a request and its reply.
constexpr std::chrono::milliseconds kPause{10};

inline std::uint32_t id(std::uint32_t api, int deviceNumber) {
  return Orvex::identifierBase(api) + static_cast<std::uint32_t>(deviceNumber);
}

// Sends `frame` as `api` to the controller at `deviceNumber`.
inline void send(std::uint32_t api, int deviceNumber, const Orvex::Frame& frame = {}) {
  Platform::sendFrame(Platform::kBus, id(api, deviceNumber), frame.data());
}

// Takes reply `api` of `deviceNumber` into `frame`; whether there was one.
inline bool receive(std::uint32_t api, int deviceNumber, Orvex::Frame& frame) {
  return Platform::isFrame(
      Platform::receiveFrame(Platform::kBus, id(api, deviceNumber), frame.data()).status);
}

// Sends request `api` with `frame`, pauses and reads reply `api` + 1: zeros
// where none came.
inline Orvex::Frame query(std::uint32_t api, int deviceNumber, const Orvex::Frame& frame = {}) {
  send(api, deviceNumber, frame);
  std::this_thread::sleep_for(kPause);
  Orvex::Frame reply{};
  receive(api + 1, deviceNumber, reply);
  return reply;
}

}  // namespace TestRequests

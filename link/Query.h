// The query exchange and the error lines shared by both controller drivers.
#pragma once

#include <cstdint>

#include "link/Payload.h"

namespace Orvex {

struct Reply {
  Frame bytes{};          // zeros where no reply came
  bool received = false;  // whether the controller answered
};

// Request, pause, reply: sends `request` as `requestApi` to `deviceNumber`,
// pauses `pauseSeconds` and reads the reply `requestApi` + 1. One attempt.
Reply query(std::uint32_t requestApi, const Frame& request, int deviceNumber, long handle,
            double pauseSeconds);

// As query, and writes `missingText` as a line when no reply came.
Frame queryOrReport(std::uint32_t requestApi, const Frame& request, int deviceNumber,
                    long handle, double pauseSeconds, const char* missingText);

// Reads one reply `replyApi` of an exchange whose request was already sent.
Reply receiveReply(std::uint32_t replyApi, int deviceNumber);

// Writes `text` and a newline to standard output and flushes: how the
// controller drivers report a failure.
void printLine(const char* text);

}  // namespace Orvex

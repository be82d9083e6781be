// Opening and releasing a controller on the platform, and reading the frames
// it sends on its own.
#pragma once

#include <cstdint>

#include "protocol/Messages.h"

namespace Orvex {

// Opens the controller at `deviceNumber` and returns the platform's handle.
// The platform's status is not examined; throws what the platform throws.
std::int32_t openController(std::int16_t deviceNumber);

// Releases a handle of openController.
void releaseController(std::int32_t handle);

// The latest periodic frame `api` of the handle's controller, copied over
// `data`; `data` is left as it is when none has arrived or the platform's
// read threw.
void readLatest(std::int32_t handle, std::uint32_t api, Frame& data);

}  // namespace Orvex

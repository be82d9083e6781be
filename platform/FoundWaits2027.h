// wpiutil's waits as the 2027 platform library finds them
// (platform/Waits2027.cpp), for the alarm (platform/Alarm2027.cpp).
#pragma once

#include "platform/Waits2027.h"

namespace Platform::detail {

struct Waits {
  decltype(&WPI_WaitForObject) waitForObject;
};

// Looked up once, on the first call; null when the platform library's
// process has none.
const Waits* waits();

}  // namespace Platform::detail

// The platform's statuses the library passes on (a send the platform did not
// make, a receive that reported no frame), named for the lines it writes and
// for OrvexLib_statusText.
#pragma once

#include <cstdint>

namespace OrvexLib {

// What the status means, or null for one the library does not know.
const char* platformStatusText(std::int32_t status);

}  // namespace OrvexLib

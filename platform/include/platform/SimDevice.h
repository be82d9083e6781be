// The platform library's SimDevice calls of the generation this build is for
// (ORVEX_PLATFORM, set by platform/CMakeLists.txt).
#pragma once

#if ORVEX_PLATFORM == 2026
#include "platform/SimDevice2026.h"
#elif ORVEX_PLATFORM == 2027
#include "platform/SimDevice2027.h"
#else
#error "ORVEX_PLATFORM must be 2026 or 2027"
#endif

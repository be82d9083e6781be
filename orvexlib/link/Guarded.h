// A platform call made so that nothing it throws leaves the library: the
// platform is a C library, but a C++ one behind it (or a stand-in) may throw,
// and an exception must not end the bus thread or cross the C ABI.
#pragma once

#include <cstdint>
#include <exception>

#include "orvexlib/bus/Port.h"

namespace OrvexLib {

// Writes, once per process, which platform call threw and what.
void reportThrow(const char* call, const char* what);

// The result of `call()`, or of `onThrow()` when it threw.
template <class Call, class OnThrow>
auto guarded(const char* name, Call call, OnThrow onThrow) -> decltype(call()) {
  try {
    return call();
  } catch (const std::exception& error) {
    reportThrow(name, error.what());
  } catch (...) {
    reportThrow(name, "an exception that is not a std::exception");
  }
  return onThrow();
}

// The platform's status of a call, kPlatformThrew when it threw.
inline auto threwStatus() { return [] { return kPlatformThrew; }; }

}  // namespace OrvexLib

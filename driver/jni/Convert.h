// How the entry functions turn Java arguments into the driver's parameter
// types and the driver's results back into Java values. Java passes whole
// ints and longs; the driver takes narrower numbers, and each narrowing keeps
// the low bits (never a range test: the driver tests what arrives). Written
// with unsigned intermediates so that no conversion overflows or is out of
// range, on x86-64 and on 32-bit ARM alike.
#pragma once

#include <jni.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace JniConvert {

// The controller handle is the low 32 bits of the Java long.
constexpr std::int32_t handle(jlong value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Sign-extended: a negative platform handle stays negative in Java.
constexpr jlong javaHandle(std::int32_t value) { return static_cast<jlong>(value); }

// Device number and frequency of a create: the low 16 bits, signed
// (65537 -> 1, 40000 -> -25536).
constexpr std::int16_t createNumber(jint value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)));
}

// Motor index: the low 8 bits, signed (260 -> 4, 255 -> -1).
constexpr signed char motor(jint value) {
  return static_cast<signed char>(static_cast<unsigned char>(static_cast<std::uint32_t>(value)));
}

// Sensor channel: the low 8 bits, unsigned (256 -> 0, -1 -> 255).
constexpr unsigned char channel(jint value) {
  return static_cast<unsigned char>(static_cast<std::uint32_t>(value));
}

// Any non-zero jboolean is true.
constexpr bool flag(jboolean value) { return value != JNI_FALSE; }

// Exactly JNI_TRUE or JNI_FALSE, never another non-zero byte.
constexpr jboolean javaBoolean(bool value) {
  return value ? static_cast<jboolean>(JNI_TRUE) : static_cast<jboolean>(JNI_FALSE);
}

// The four-channel encoder's unused integer: all 32 bits, as unsigned.
constexpr unsigned int ignoredInteger(jint value) { return static_cast<unsigned int>(value); }

// The single-channel encoder's unused number: truncated toward zero, NaN to
// 0 and anything beyond the 32-bit range to the nearest limit (a plain cast
// of such a value is undefined).
inline std::int32_t ignoredNumber(jdouble value) {
  using Limits = std::numeric_limits<std::int32_t>;
  constexpr double above = 2147483648.0;   // first value past the top after truncation
  constexpr double below = -2147483649.0;  // likewise below the bottom
  if (std::isnan(value)) return 0;
  if (value >= above) return Limits::max();
  if (value <= below) return Limits::min();
  return static_cast<std::int32_t>(value);
}

// The one rule for exceptions at the boundary: no C++ exception may unwind
// into the Java virtual machine, so every entry runs its driver operation
// through `guarded`. The driver itself gives the platform's failures their
// results where one is due (a query whose request could not be sent goes on
// as one without a reply; a receive or latest-frame read that throws reads
// nothing). What still throws ends here: a command or release whose platform
// call threw (as if sent, as if released), a create's exception that is not
// a standard one, an error line on a stream that throws, a text that cannot
// be allocated.
//
// Runs `call` and returns its result; if it threw, the zero of its type (0,
// false, a null string), or nothing for none.
template <typename Call>
auto guarded(Call&& call) noexcept -> decltype(call()) {
  try {
    return call();
  } catch (...) {
    if constexpr (!std::is_void_v<decltype(call())>) return {};
  }
}

// The text that `build` returns, as a new Java string; the driver's string is
// released on return. Null when building threw, or when the virtual machine
// could not allocate the string (its out-of-memory error is then pending).
template <typename Build>
jstring javaString(JNIEnv* env, Build&& build) noexcept {
  return guarded([&] {
    const std::string built = build();
    return env->NewStringUTF(built.c_str());
  });
}

}  // namespace JniConvert

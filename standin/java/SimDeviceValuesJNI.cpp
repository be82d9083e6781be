// Entry functions of com.brevant.frc.simcontrol.SimDeviceValues: SimDevice
// values by name through the platform's simulation side only
// (platform/HalSimDeviceData.h), as WPILib's SimDeviceSim reaches them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "com_brevant_frc_simcontrol_SimDeviceValues.h"
#include "platform/HalSimDeviceData.h"

namespace {

std::string text(JNIEnv* env, jstring string) {
  const char* chars = env->GetStringUTFChars(string, nullptr);
  std::string copy = chars == nullptr ? "" : chars;
  if (chars != nullptr) env->ReleaseStringUTFChars(string, chars);
  return copy;
}

HAL_SimValueHandle find(JNIEnv* env, jstring device, jstring value) {
  const HAL_SimDeviceHandle found = HALSIM_GetSimDeviceHandle(text(env, device).c_str());
  return found == 0 ? 0 : HALSIM_GetSimValueHandle(found, text(env, value).c_str());
}

// A number as an integer of type T: rounded toward zero, within T's range, 0
// for not-a-number.
template <typename T>
T whole(double number) {
  if (std::isnan(number)) return 0;
  constexpr auto kLowest = static_cast<double>(std::numeric_limits<T>::min());
  // The largest double below T's highest value, so the conversion stays in range.
  const double highest = std::nextafter(static_cast<double>(std::numeric_limits<T>::max()), 0.0);
  return static_cast<T>(std::clamp(number, kLowest, highest));
}

}  // namespace

extern "C" {

JNIEXPORT jdouble JNICALL Java_com_brevant_frc_simcontrol_SimDeviceValues_getNumber(
    JNIEnv* env, jclass, jstring device, jstring value) {
  const HAL_SimValueHandle handle = find(env, device, value);
  HAL_Value now{};
  if (handle != 0) HAL_GetSimValue(handle, &now);
  switch (now.type) {
    case HAL_BOOLEAN: return now.data.v_boolean != 0 ? 1.0 : 0.0;
    case HAL_DOUBLE: return now.data.v_double;
    case HAL_ENUM: return now.data.v_enum;
    case HAL_INT: return now.data.v_int;
    case HAL_LONG: return static_cast<double>(now.data.v_long);
    case HAL_UNASSIGNED:
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

JNIEXPORT jboolean JNICALL Java_com_brevant_frc_simcontrol_SimDeviceValues_setNumber(
    JNIEnv* env, jclass, jstring device, jstring value, jdouble number) {
  const HAL_SimValueHandle handle = find(env, device, value);
  if (handle == 0) return JNI_FALSE;
  HAL_Value now{};
  HAL_GetSimValue(handle, &now);
  switch (now.type) {
    case HAL_BOOLEAN: now.data.v_boolean = number != 0.0 ? 1 : 0; break;
    case HAL_DOUBLE: now.data.v_double = number; break;
    case HAL_ENUM: now.data.v_enum = whole<std::int32_t>(number); break;
    case HAL_INT: now.data.v_int = whole<std::int32_t>(number); break;
    case HAL_LONG: now.data.v_long = whole<std::int64_t>(number); break;
    case HAL_UNASSIGNED:
    default: return JNI_FALSE;
  }
  HAL_SetSimValue(handle, &now);
  return JNI_TRUE;
}

}  // extern "C"

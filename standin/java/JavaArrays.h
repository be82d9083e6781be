// New Java arrays filled from C++ vectors. Each gives null, with the virtual
// machine's out-of-memory error pending, when the array cannot be made.
#pragma once

#include <jni.h>

#include <cstdint>
#include <vector>

namespace JavaArrays {

inline jintArray ints(JNIEnv* env, const std::vector<jint>& values) {
  const auto size = static_cast<jsize>(values.size());
  jintArray array = env->NewIntArray(size);
  if (array != nullptr) env->SetIntArrayRegion(array, 0, size, values.data());
  return array;
}

inline jlongArray longs(JNIEnv* env, const std::vector<jlong>& values) {
  const auto size = static_cast<jsize>(values.size());
  jlongArray array = env->NewLongArray(size);
  if (array != nullptr) env->SetLongArrayRegion(array, 0, size, values.data());
  return array;
}

template <typename Byte>
jbyteArray bytes(JNIEnv* env, const std::vector<Byte>& values) {
  static_assert(sizeof(Byte) == 1);
  const auto size = static_cast<jsize>(values.size());
  jbyteArray array = env->NewByteArray(size);
  if (array != nullptr) {
    env->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(values.data()));
  }
  return array;
}

// All bytes of a Java array.
inline std::vector<std::uint8_t> fromJava(JNIEnv* env, jbyteArray array) {
  std::vector<std::uint8_t> values(static_cast<std::size_t>(env->GetArrayLength(array)));
  env->GetByteArrayRegion(array, 0, static_cast<jsize>(values.size()),
                          reinterpret_cast<jbyte*>(values.data()));
  return values;
}

}  // namespace JavaArrays

// A JNI environment without a virtual machine: a function table in which only
// NewStringUTF is filled in, the one call the entry functions make. Lets the
// entries run in a plain test executable, also in the ARM build under qemu.
#pragma once

#include <jni.h>

#include <deque>
#include <string>

class FakeJniEnv {
 public:
  FakeJniEnv();
  ~FakeJniEnv();
  FakeJniEnv(const FakeJniEnv&) = delete;
  FakeJniEnv& operator=(const FakeJniEnv&) = delete;

  JNIEnv* get() { return &env_; }

  // The characters of a string this environment made.
  static const std::string& textOf(jstring string);
  // How many strings NewStringUTF was asked for (including refused ones).
  int requests() const { return requests_; }
  // The next NewStringUTF returns null, as a virtual machine out of memory does.
  void refuseNextString() { refuseNext_ = true; }

 private:
  static jstring JNICALL newStringUtf(JNIEnv* env, const char* utf);

  JNINativeInterface_ table_{};
  JNIEnv env_{};
  std::deque<std::string> strings_;  // a deque: made strings never move
  int requests_ = 0;
  bool refuseNext_ = false;
};

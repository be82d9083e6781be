/*
 * Serves NewStringUTF through a function table, handing out pointers to stored std::string objects
 * cast to jstring.
 */
#include "tests/support/jni/FakeJniEnv.h"

#include <cstdlib>

namespace {
FakeJniEnv* current = nullptr;  // the one environment alive; tests make one at a time
}

FakeJniEnv::FakeJniEnv() {
  if (current != nullptr) std::abort();
  current = this;
  table_.NewStringUTF = &FakeJniEnv::newStringUtf;
  env_.functions = &table_;
}

FakeJniEnv::~FakeJniEnv() { current = nullptr; }

const std::string& FakeJniEnv::textOf(jstring string) {
  return *reinterpret_cast<const std::string*>(string);
}

jstring JNICALL FakeJniEnv::newStringUtf(JNIEnv* env, const char* utf) {
  // The table holds a plain function pointer with no this, so the instance comes from current.
  FakeJniEnv& self = *current;
  if (env != &self.env_) std::abort();
  ++self.requests_;
  if (self.refuseNext_) {
    self.refuseNext_ = false;
    return nullptr;
  }
  // The handle is valid only while this environment lives.
  return reinterpret_cast<jstring>(&self.strings_.emplace_back(utf));
}

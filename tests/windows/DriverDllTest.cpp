// OrvexDriver.dll as a Windows JVM loads it: by name from the folder beside
// this program, its entry functions looked up by their JNI names, its
// platform calls reaching the wpiHal.dll found there (the simulated one).
#include <windows.h>

#include <gtest/gtest.h>
#include <jni.h>

#include <fstream>
#include <string>
#include <vector>

#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"
#include "tests/support/jni/FakeJniEnv.h"

namespace {

// The static loads the DLL on first use and keeps that one result for both tests, a failed load's
// null included, so each test asserts it before looking anything up.
HMODULE driver() {
  static const HMODULE library = LoadLibraryW(L"OrvexDriver.dll");
  return library;
}

template <typename Function>
Function entry(const char* name) {
  // The step through void* avoids the compiler's warning about casting between unrelated function
  // types. A name the DLL does not export gives null.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(driver(), name)));
}

TEST(DriverDll, LoadsAndResolvesEveryDeclaredEntry) {
  ASSERT_NE(driver(), nullptr) << "LoadLibrary failed with error " << GetLastError();
  std::ifstream listing(ORVEX_NATIVE_METHODS_FILE);
  ASSERT_TRUE(listing) << "cannot read " << ORVEX_NATIVE_METHODS_FILE;
  std::vector<std::string> missing;
  int names = 0;
  for (std::string name; std::getline(listing, name);) {
    if (name.empty()) continue;
    ++names;
    if (GetProcAddress(driver(), name.c_str()) == nullptr) missing.push_back(name);
  }
  // Without this count an empty or shortened listing would pass, as nothing in it could be
  // missing.
  EXPECT_EQ(names, 52);
  // The message is evaluated only on failure, when missing has a first element to read.
  EXPECT_TRUE(missing.empty()) << missing.size() << " entries missing, first " << missing[0];
}

TEST(DriverDll, CreateAndQueryGoThroughThePlatformDll) {
  ASSERT_NE(driver(), nullptr);
  constexpr int kDevice = 5;
  HalSim::queueReply(Orvex::identifierBase(Orvex::Api::firmwareReply) + kDevice,
                     {0, 8, {1, 2, 3}});
  FakeJniEnv env;

  using Create = jlong(JNICALL*)(JNIEnv*, jclass, jint, jint, jboolean, jint);
  using Text = jstring(JNICALL*)(JNIEnv*, jclass, jlong);
  // JNI writes an underscore inside a name as _1, so c_1OrvexQuad_1create is the method
  // c_OrvexQuad_create.
  const auto create = entry<Create>("Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1create");
  const auto firmware =
      entry<Text>("Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1getFirmwareVersion");
  ASSERT_NE(create, nullptr);
  ASSERT_NE(firmware, nullptr);

  const jlong handle = create(env.get(), nullptr, kDevice, 1000, JNI_FALSE, 0);
  EXPECT_NE(handle, 0);
  // Stops the test here unless there was exactly one open, so index 0 below exists.
  ASSERT_EQ(HalSim::opens().size(), 1u);
  EXPECT_EQ(HalSim::opens()[0].deviceId, kDevice);
  EXPECT_EQ(FakeJniEnv::textOf(firmware(env.get(), nullptr, handle)), "Firmware Version: [1.2.3]");
}

}  // namespace

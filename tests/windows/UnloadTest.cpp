// Our DLLs that start threads or register callbacks, loaded with LoadLibrary
// and freed again, as a plugin host does, or a JVM whose class loader of our
// classes is collected: their threads and callbacks go on running their
// code, so each must stay loaded and the process keep running. This program
// links only the simulated platform DLL; the driver, the device API and the
// device library come from LoadLibrary alone.
#include <windows.h>

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdint>

#include "orvex/OrvexLib.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "standin/control/HalSim.h"
#include "tests/support/Wait.h"

namespace {

template <typename Function>
Function entry(HMODULE library, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

std::uint32_t identifier(std::uint32_t api, int deviceNumber) {
  return Orvex::identifierBase(api) + static_cast<std::uint32_t>(deviceNumber);
}

std::size_t sentTo(std::uint32_t id) {
  std::size_t count = 0;
  for (const HalSim::SentFrame& frame : HalSim::sentFrames()) count += frame.identifier == id;
  return count;
}

// Two more heartbeats to `deviceNumber`, now that no handle to the library is
// left. A loaded machine may delay them, never stop them: the wait is generous.
bool beatsGoOn(int deviceNumber) {
  const std::uint32_t beat = identifier(Orvex::Api::heartbeatInactive, deviceNumber);
  const std::size_t before = sentTo(beat);
  return TestWait::eventually([&] { return sentTo(beat) >= before + 2; });
}

TEST(UnloadTest, TheDriverStaysLoadedWhileItsHeartbeatsRun) {
  const HMODULE driver = LoadLibraryW(L"OrvexDriver.dll");
  ASSERT_NE(driver, nullptr) << "LoadLibrary failed with error " << GetLastError();
  using Create = jlong(JNICALL*)(JNIEnv*, jclass, jint, jint, jboolean, jint);
  const auto create =
      entry<Create>(driver, "Java_com_brevant_frc_jni_OrvexQuadJNI_c_1OrvexQuad_1create");
  ASSERT_NE(create, nullptr);
  for (jint device = 1; device <= 4; ++device) {
    ASSERT_NE(create(nullptr, nullptr, device, 1000, JNI_FALSE, 0), 0);
  }
  ASSERT_TRUE(FreeLibrary(driver));
  EXPECT_NE(GetModuleHandleW(L"OrvexDriver.dll"), nullptr);
  EXPECT_TRUE(beatsGoOn(4));
}

TEST(UnloadTest, TheDeviceApiStaysLoadedWhileItsBusThreadRuns) {
  constexpr int kDevice = 6;
  const HMODULE api = LoadLibraryW(L"OrvexLib.dll");
  ASSERT_NE(api, nullptr) << "LoadLibrary failed with error " << GetLastError();
  using OpenQuad = OrvexLib_Status (*)(int32_t, OrvexLib_Handle*);
  const auto openQuad = entry<OpenQuad>(api, "OrvexLib_openQuad");
  ASSERT_NE(openQuad, nullptr);
  OrvexLib_Handle handle = 0;
  ASSERT_EQ(openQuad(kDevice, &handle), ORVEXLIB_OK);
  ASSERT_TRUE(FreeLibrary(api));
  EXPECT_NE(GetModuleHandleW(L"OrvexLib.dll"), nullptr);
  EXPECT_TRUE(beatsGoOn(kDevice));
}

TEST(UnloadTest, TheDeviceLibraryStaysLoadedWhileItsThreadAndCallbacksRun) {
  constexpr int kDevice = 5;
  const HMODULE devices = LoadLibraryW(L"OrvexSim.dll");
  ASSERT_NE(devices, nullptr) << "LoadLibrary failed with error " << GetLastError();
  const auto addQuad = entry<int (*)(int)>(devices, "OrvexSim_addQuad");
  const auto setWireModelled = entry<void (*)(int)>(devices, "OrvexSim_setWireModelled");
  ASSERT_NE(addQuad, nullptr);
  ASSERT_NE(setWireModelled, nullptr);
  // A reply then is on the bus exactly the driver's pause after its request.
  setWireModelled(0);
  ASSERT_TRUE(addQuad(kDevice) != 0);
  ASSERT_TRUE(FreeLibrary(devices));
  EXPECT_NE(GetModuleHandleW(L"OrvexSim.dll"), nullptr);
  Sleep(100);  // its periodic-frame thread wakes every 20 ms
  // Its callbacks still take the request and answer it.
  std::uint8_t frame[Platform::kFrameBytes] = {};
  Platform::sendFrame(Platform::kBus, identifier(Orvex::Api::deviceNumberQuery, kDevice), frame);
  EXPECT_TRUE(TestWait::eventually([&] {
    return Platform::isFrame(Platform::receiveFrame(
                                 Platform::kBus, identifier(Orvex::Api::deviceNumberReply, kDevice),
                                 frame)
                                 .status);
  }));
  EXPECT_EQ(frame[0], kDevice);
}

}  // namespace

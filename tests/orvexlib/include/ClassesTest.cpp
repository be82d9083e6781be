// The C++ classes over the C functions: each object opens its device and
// closes it with itself, moves without closing twice, throws orvex::Error
// when it cannot open, and reads in named units.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <type_traits>

#include "orvex/OrvexQuad.hpp"
#include "orvex/OrvexSmall.hpp"
#include "orvex/VenliBoard.hpp"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace {

using namespace std::chrono_literals;

// Exercises the C++ device classes end to end over the simulated HAL and simulated devices. Tests
// on this fixture start from a reset HAL with no simulated devices and the system active, and the
// test of the readings adds its devices before opening them. Readings arrive some time after a
// device is opened, so they are polled for with a deadline instead of read once. Ownership is
// checked by keeping the raw handle and the device numbers and trying them again after objects
// have moved or gone out of scope.
class Classes : public ::testing::Test {
 protected:
  void SetUp() override {
    HalSim::reset();
    OrvexSim::removeAll();
    HalSim::setSystemActive(HalSim::SystemActive::Active);
  }
};

// Calls read again every 2 ms until it gives a fresh reading or 3 s have passed. On a timeout the
// last reading is returned as it is, so the caller's comparison fails instead of the test hanging.
template <typename Read>
orvex::Reading freshReading(Read read) {
  const auto end = std::chrono::steady_clock::now() + 3s;
  orvex::Reading reading = read();
  while (!reading.fresh() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(2ms);
    reading = read();
  }
  return reading;
}

// Two copies would hold one handle and both close it.
static_assert(!std::is_copy_constructible_v<orvex::OrvexQuad>);
static_assert(std::is_nothrow_move_constructible_v<orvex::OrvexSmall>);

TEST_F(Classes, AnObjectOwnsItsDevice) {
  OrvexLib_Handle handle = 0;
  {
    orvex::OrvexQuad quad(7);
    handle = quad.handle();
    EXPECT_THROW(orvex::OrvexQuad again(7), orvex::Error);
    orvex::OrvexQuad moved(std::move(quad));
    EXPECT_EQ(quad.handle(), 0);  // NOLINT: moved from on purpose
    EXPECT_EQ(moved.handle(), handle);
    orvex::OrvexQuad other(8);
    other = std::move(moved);  // closes 8, takes 7
    EXPECT_EQ(other.handle(), handle);
    // Opens only if the move assignment closed 8 when it took over 7; with 8 still held this would
    // throw, as the second 7 did.
    orvex::OrvexQuad eight(8);
  }
  int32_t answering = 0;
  EXPECT_EQ(OrvexLib_answering(handle, &answering), ORVEXLIB_ERROR_HANDLE) << "closed with its object";
  orvex::OrvexQuad reopened(7);
  EXPECT_NE(reopened.handle(), 0);
}

TEST_F(Classes, ErrorsSayWhatFailed) {
  try {
    orvex::OrvexSmall small(64);
    FAIL();
  } catch (const orvex::Error& error) {
    EXPECT_EQ(error.status().code(), ORVEXLIB_ERROR_DEVICE_NUMBER);
    EXPECT_STREQ(error.what(), "OrvexSmall 64: open: device number out of range [1;63]");
  }
  EXPECT_THROW(orvex::VenliBoard board(5.0, 3), orvex::Error);
  EXPECT_THROW(orvex::VenliBoard board(1e300), orvex::Error) << "no reference voltage of a converter";
  orvex::OrvexQuad quad(9);
  try {
    static_cast<void>(quad.currentAmps(4));
    FAIL();
  } catch (const orvex::Error& error) {
    EXPECT_STREQ(error.what(), "OrvexQuad 9: read: the device has no such reading, channel or input");
  }
  // A command returns its failure as a Status, while the reading above throws.
  const orvex::Status status = quad.setSpeed(0, std::nan(""));
  EXPECT_FALSE(status);
  EXPECT_STREQ(status.text(), "speed is not a number");
  EXPECT_TRUE(quad.setSpeed(0, 0.25));
}

// A wait's limit as C++ gives it, cut to what the C function takes, never
// wrapped to a short or negative one.
TEST(WaitLimits, AreCutNotWrapped) {
  using std::chrono::milliseconds;
  // Kept to 32 bits, 2^32 + 5 would become a 5 ms wait and 0x7FFFFFFF + 1 a negative one; both
  // must give the largest limit instead, and -5 gives 0.
  for (const auto& [limit, expected] :
       {std::pair{milliseconds(250), 250}, std::pair{milliseconds(-5), 0},
        std::pair{milliseconds((1LL << 32) + 5), 0x7FFFFFFF},
        std::pair{milliseconds(0x7FFFFFFFLL + 1), 0x7FFFFFFF}}) {
    EXPECT_EQ(orvex::detail::waitLimitMs(limit), expected) << limit.count();
  }
}

TEST_F(Classes, ReadingsInNamedUnits) {
  OrvexSim::addQuad(10);
  OrvexSim::addSmall(11);
  OrvexSim::setBoardConnected(true);
  OrvexSim::setBoardVoltage(2, 1.5);
  OrvexSim::setTemperature(10, 33.25);
  OrvexSim::setCurrentOverride(11, 0, 42);
  OrvexSim::setSerialNumber(10, 1, 2, 0xDEADBEEF);
  orvex::OrvexQuad quad(10);
  orvex::OrvexSmall small(11);
  orvex::VenliBoard board(2.048);
  EXPECT_EQ(freshReading([&] { return quad.temperatureCelsius(); }).value, 33.25);
  EXPECT_EQ(freshReading([&] { return small.currentAmps(); }).value, 42);
  const orvex::Reading volts = freshReading([&] { return board.volts(2); });
  EXPECT_NEAR(volts.value, 1.5, 0.001);
  EXPECT_GE(volts.age(), 0us);
  EXPECT_LT(volts.age(), 1s);
  // Polled here and not through freshReading, which holds an orvex::Reading; this result carries
  // text.
  const auto end = std::chrono::steady_clock::now() + 3s;
  while (quad.serialNumber().state != orvex::State::Fresh && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(quad.serialNumber().text, "00000001-00000002-DEADBEEF");
  const std::uint32_t before = quad.temperatureCelsius().updates;
  EXPECT_EQ(quad.waitForUpdate(orvex::Quantity::TemperatureCelsius, 0, 2s).updates, before + 1);
  EXPECT_TRUE(quad.answering());
}

}  // namespace

// What Periodic() keeps for each open controller: its alert on its health,
// its readings in the log (each new value once, at its receive time), and
// nothing allocated in the robot loop.
#include <atomic>
#include <cstdlib>
#include <new>

#include "LayerFixture.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of the test program, for the robot loop's test.
void* operator new(std::size_t size) {
  // The standard library's array and nothrow forms of new call this one by default, so they are
  // counted too; the counter is atomic because any thread may allocate.
  allocations.fetch_add(1);
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete have to be
// replaced to hand it back to free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

// The states are applied in order with a Periodic() after each, so a row can show a change of
// health as well as a single state.
struct AlertCase {
  const char* name;
  std::vector<std::int32_t> states;  // the device's health at each Periodic()
  bool active;                       // the alert's after the last
  const char* text;                  // its text then, if active
};

class Alerts : public Layer, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(Alerts, FollowTheDevicesHealth) {
  const AlertCase& row = GetParam();
  orvex::wpilib::OrvexQuadMotors quad(7);
  for (const std::int32_t state : row.states) {
    fake::setHealth(quad.Device().handle(), state);
    orvex::wpilib::Periodic();
  }
  // Holds in the inactive rows too: the alert exists while the controller is open and is switched
  // on and off, not created when something goes wrong.
  ASSERT_EQ(standin::alerts.size(), 1u) << "one alert per controller";
  const auto& alert = *static_cast<season::robot::Alert*>(standin::alerts[0]);
  EXPECT_EQ(alert.Get(), row.active) << row.name;
  if (row.active) {
    EXPECT_EQ(alert.GetText(), row.text) << row.name;
  }
  EXPECT_EQ(alert.GetType(), season::kErrorAlert);
}

// The row with rejected replies goes from one failing state to another, so the alert has to change
// its text while it stays active; the last row has to switch it off again.
INSTANTIATE_TEST_SUITE_P(Rows, Alerts, ::testing::Values(
    AlertCase{"nothing asked", {ORVEXLIB_HEALTH_NOT_ASKED}, false, ""},
    AlertCase{"answering", {ORVEXLIB_HEALTH_ANSWERING}, false, ""},
    AlertCase{"stops answering", {ORVEXLIB_HEALTH_ANSWERING, ORVEXLIB_HEALTH_NOT_ANSWERING}, true,
              "OrvexQuad 7 is not answering: check its CAN wiring and its power"},
    AlertCase{"heartbeats fail", {ORVEXLIB_HEALTH_HEARTBEATS_FAILING}, true,
              "OrvexQuad 7: its heartbeats do not reach the CAN bus, so it stops its motors"},
    AlertCase{"replies rejected after not answering",
              {ORVEXLIB_HEALTH_NOT_ANSWERING, ORVEXLIB_HEALTH_REPLIES_REJECTED}, true,
              "OrvexQuad 7: its replies are rejected (another device at its number?)"},
    AlertCase{"recovers",
              {ORVEXLIB_HEALTH_NOT_ANSWERING, ORVEXLIB_HEALTH_ANSWERING}, false, ""}));

TEST_F(Layer, TheLogNamesEveryReadingOfEveryController) {
  orvex::wpilib::OrvexQuadMotors quad(1);
  orvex::wpilib::StartLogging();
  orvex::wpilib::OrvexSmallMotor small(9);  // opened while logging
  std::map<std::string, std::string> expected;
  for (const char* reading : {"CurrentAmps", "SpeedRpm", "EncoderDistance"}) {
    for (int channel = 0; channel < 4; ++channel) {
      expected["Orvex/OrvexQuad[1," + std::to_string(channel) + "]/" + reading] = "double";
    }
  }
  for (int channel = 0; channel < 4; ++channel) {
    expected["Orvex/OrvexQuad[1," + std::to_string(channel) + "]/EncoderTicks"] = "int64";
  }
  // The temperature belongs to the whole controller, so its name has no channel. The small one has
  // neither a temperature nor a speed, and no entry is expected for them.
  expected["Orvex/OrvexQuad[1]/TemperatureCelsius"] = "double";
  expected["Orvex/OrvexSmall[9]/CurrentAmps"] = "double";
  expected["Orvex/OrvexSmall[9]/EncoderDistance"] = "double";
  expected["Orvex/OrvexSmall[9]/EncoderTicks"] = "int64";
  // Whole maps are compared, so an entry too many fails as well as a missing one: 17 for the quad
  // and 3 for the small one.
  EXPECT_EQ(standin::entries, expected);
}

TEST_F(Layer, TheLogTakesEachNewValueOnceAtItsReceiveTime) {
  orvex::wpilib::OrvexSmallMotor small(2);
  wpi::log::DataLog log;
  orvex::wpilib::StartLogging(log, "Robot/Motors");
  const OrvexLib_Handle handle = small.Device().handle();
  orvex::wpilib::Periodic();
  EXPECT_TRUE(standin::appends.empty()) << "nothing received yet";
  fake::setReading(handle, ORVEXLIB_READING_CURRENT_AMPS, 0, 3, 1'000'000);
  fake::setReading(handle, ORVEXLIB_READING_ENCODER_TICKS, 0, 2048, 1'010'000);
  orvex::wpilib::Periodic();
  orvex::wpilib::Periodic();  // nothing new
  fake::setReading(handle, ORVEXLIB_READING_CURRENT_AMPS, 0, 3, 1'100'000);  // same value, new reply
  orvex::wpilib::Periodic();
  std::vector<std::string> appended;
  for (const standin::Append& append : standin::appends) {
    appended.push_back(append.entry + " " + append.type + " " + std::to_string(append.value) + " @" +
                       std::to_string(append.timestamp));
  }
  EXPECT_EQ(appended, (std::vector<std::string>{
                          "Robot/Motors/OrvexSmall[2]/CurrentAmps double 3.000000 @1000000",
                          "Robot/Motors/OrvexSmall[2]/EncoderTicks int64 2048.000000 @1010000",
                          "Robot/Motors/OrvexSmall[2]/CurrentAmps double 3.000000 @1100000"}));
}

TEST_F(Layer, ClosingTheControllerClosesItsMotorsAndClearsItsAlert) {
  std::vector<const season::sendable::Sendable*> motors;
  {
    orvex::wpilib::OrvexQuadMotors quad(6);
    for (int channel = 0; channel < 4; ++channel) motors.push_back(&quad.Motor(channel));
    EXPECT_EQ(standin::registry.size(), 4u);
    EXPECT_EQ(orvex::wpilib::detail::watches().all.size(), 1u);
  }
  EXPECT_TRUE(standin::registry.empty());
  EXPECT_TRUE(orvex::wpilib::detail::watches().all.empty());
  EXPECT_TRUE(standin::alerts.empty());
  EXPECT_EQ(sent("close").size(), 1u);
  // Must cope with an empty list of watches.
  orvex::wpilib::Periodic();  // nothing left to look at
}

TEST_F(Layer, TheRobotLoopAllocatesNothing) {
  orvex::wpilib::OrvexQuadMotors quad(1);
  orvex::wpilib::OrvexSmallMotor small(2);
  // Creates the fake's map entry for this reading before counting starts; the loop then overwrites
  // it without allocating.
  fake::setReading(quad.Device().handle(), ORVEXLIB_READING_ENCODER_TICKS, 0, 10, 1'000);
  fake::setHealth(quad.Device().handle(), ORVEXLIB_HEALTH_ANSWERING);
  quad.Motor(0).SetSafetyEnabled(true);
  orvex::wpilib::Periodic();
  // The loop sends three commands each time, 150 in all, so the vector does not grow while
  // allocations are counted.
  fake::commands.reserve(1000);  // the fake's own records
  const long before = allocations.load();
  for (int loop = 0; loop < 50; ++loop) {
    // A later receive time in each loop, 20 ms on, makes the count a new one, so the velocity is
    // worked out again and not just repeated.
    fake::setReading(quad.Device().handle(), ORVEXLIB_READING_ENCODER_TICKS, 0, 10.0 + loop,
                     2'000 + loop * 20'000);
    command(quad.Motor(0), 0.3);
    quad.Motor(1).SetVoltage(season::units::volt_t{4});
    small.Disable();
    static_cast<void>(quad.Motor(0).GetVelocity() + quad.Motor(0).GetCurrentAmps() +
                      quad.Motor(2).GetPosition() + small.GetTemperatureCelsius() +
                      small.GetTimestamp(orvex::wpilib::Signal::Current).value());
    orvex::wpilib::Periodic();
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace

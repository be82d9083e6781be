// A motor channel as WPILib sees it: the speed each command sends (inverted,
// battery compensated, clamped), the readings with inversion, the velocity
// from successive counts, the FPGA time of a receive time, the watchdog's
// stop, and what the dashboard shows and drives.
#include <cmath>
#include <functional>
#include <limits>

#include "LayerFixture.h"

namespace {

using orvex::wpilib::OrvexMotor;
using orvex::wpilib::Signal;
// Checks a motor channel from both sides: what its methods send to the fake device API, and what
// they make of readings placed there. Most behaviour is laid out in tables, where a row sets up
// the battery, the inversion or the receive times, acts on one motor, and compares the recorded
// commands or the values read back. The fixture resets the fakes before a test, so the commands
// found were sent by that test alone. Steps run in a fixed order, because the motor applies the
// settings in force when a command is sent or a reading taken.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The speed sent and the throttle read back are separate because inversion applies only to the
// first: an inverted motor told 0.5 sends -0.5 and still reads back 0.5.
struct CommandCase {
  const char* name;
  bool inverted;
  double batteryVolts;
  std::function<void(OrvexMotor&)> call;
  const char* kind;      // the command sent
  double sentSpeed;      // its speed
  double throttle;       // what the motor reads back
};

class Commands : public Layer, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, SendWhatTheMotorIsTold) {
  const CommandCase& row = GetParam();
  // Set before the call, since SetVoltage divides by the battery voltage of that moment.
  standin::batteryVolts = row.batteryVolts;
  orvex::wpilib::OrvexQuadMotors quad(1);
  OrvexMotor& motor = quad.Motor(2);
  motor.SetInverted(row.inverted);
  row.call(motor);
  ASSERT_FALSE(sent(row.kind).empty()) << row.name;
  // Only the last command of the kind counts, as a row may send several. The comparison is of
  // text, so a stop on an inverted motor has to send 0 and not minus zero, which would print as
  // -0.000000.
  EXPECT_EQ(sent(row.kind).back(), "2:" + std::to_string(row.sentSpeed)) << row.name;
  EXPECT_DOUBLE_EQ(motor.GetThrottle(), row.throttle) << row.name;
}

// A voltage becomes a share of the battery's: 6 V is 0.5 of 12 V but 0.6 of 10 V. 20 V of 12 would
// be about 1.67 and is cut to 1. -3 V gives -0.25, which inversion sends as 0.25. A throttle that
// is not a number gives 0, and Disable is recorded as its own command while StopMotor sends a
// speed of 0.
INSTANTIATE_TEST_SUITE_P(Rows, Commands, ::testing::Values(
    CommandCase{"throttle", false, 12, [](OrvexMotor& m) { command(m, 0.5); }, "speed", 0.5, 0.5},
    CommandCase{"inverted", true, 12, [](OrvexMotor& m) { command(m, 0.5); }, "speed", -0.5, 0.5},
    CommandCase{"beyond full", false, 12, [](OrvexMotor& m) { command(m, -1.7); }, "speed", -1, -1},
    CommandCase{"not a number", false, 12, [](OrvexMotor& m) { command(m, kNaN); }, "speed", 0, 0},
    CommandCase{"6 V of 12", false, 12, [](OrvexMotor& m) { m.SetVoltage(season::units::volt_t{6}); },
                "speed", 0.5, 0.5},
    CommandCase{"6 V of a sagging 10", false, 10,
                [](OrvexMotor& m) { m.SetVoltage(season::units::volt_t{6}); }, "speed", 0.6, 0.6},
    CommandCase{"-3 V inverted", true, 12,
                [](OrvexMotor& m) { m.SetVoltage(season::units::volt_t{-3}); }, "speed", 0.25, -0.25},
    CommandCase{"more than the battery", false, 12,
                [](OrvexMotor& m) { m.SetVoltage(season::units::volt_t{20}); }, "speed", 1, 1},
    CommandCase{"disable after a throttle", false, 12,
                [](OrvexMotor& m) { command(m, 0.5); m.Disable(); }, "disable", 0, 0},
    CommandCase{"stop after a throttle", true, 12,
                [](OrvexMotor& m) { command(m, 0.5); m.StopMotor(); }, "speed", 0, 0}));

TEST_F(Layer, ChannelsOfOneControllerAreSeparateMotors) {
  orvex::wpilib::OrvexQuadMotors quad(4);
  quad.Motor(1).SetInverted(true);
  command(quad.Motor(1), 0.25);
  command(quad.Motor(3), 0.75);
  EXPECT_EQ(sent("speed"), (std::vector<std::string>{"1:-0.250000", "3:0.750000"}));
  EXPECT_FALSE(quad.Motor(3).GetInverted());
  // A channel that was never commanded reads back 0, untouched by its neighbours.
  EXPECT_DOUBLE_EQ(quad.Motor(0).GetThrottle(), 0.0);
  EXPECT_THROW(quad.Motor(4), std::out_of_range);
}

struct ReadingCase {
  const char* name;
  Signal signal;
  std::int32_t reading;  // the device API's, on channel 2
  double value;
  bool inverted;
  double expected;
};

class Readings : public Layer, public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(Readings, ComeThroughTheMotorWithItsSign) {
  const ReadingCase& row = GetParam();
  orvex::wpilib::OrvexQuadMotors quad(1);
  // The controller has one temperature, at index 0, which its motors share; the other readings in
  // the table are kept per channel.
  const std::int32_t index = row.reading == ORVEXLIB_READING_TEMPERATURE_CELSIUS ? 0 : 2;
  fake::setReading(quad.Device().handle(), row.reading, index, row.value, 1'500'000);
  quad.Motor(2).SetInverted(row.inverted);
  const orvex::Reading reading = quad.Motor(2).Read(row.signal);
  EXPECT_DOUBLE_EQ(reading.value, row.expected) << row.name;
  EXPECT_EQ(reading.received.count(), 1'500'000) << row.name;
  EXPECT_TRUE(reading.fresh()) << row.name;
}

// Inversion turns the sign of the position, which has a direction, and leaves current and
// temperature as they came.
INSTANTIATE_TEST_SUITE_P(Rows, Readings, ::testing::Values(
    ReadingCase{"current", Signal::Current, ORVEXLIB_READING_CURRENT_AMPS, 7.5, false, 7.5},
    ReadingCase{"current has no sign", Signal::Current, ORVEXLIB_READING_CURRENT_AMPS, 7.5, true, 7.5},
    ReadingCase{"temperature has none", Signal::Temperature, ORVEXLIB_READING_TEMPERATURE_CELSIUS, 41, true, 41},
    ReadingCase{"position", Signal::Position, ORVEXLIB_READING_ENCODER_DISTANCE, 12.5, false, 12.5},
    ReadingCase{"position inverted", Signal::Position, ORVEXLIB_READING_ENCODER_DISTANCE, 12.5, true, -12.5}));

TEST_F(Layer, EncoderTicksAreInvertedAndTheSmallHasNoTemperature) {
  orvex::wpilib::OrvexSmallMotor small(3);
  fake::setReading(small.Device().handle(), ORVEXLIB_READING_ENCODER_TICKS, 0, 480, 10);
  small.SetInverted(true);
  EXPECT_EQ(small.GetEncoderTicks(), -480);
  // The fake refuses this reading for a small device, and the motor turns that into NaN and a
  // state of never received instead of an exception.
  EXPECT_TRUE(std::isnan(small.GetTemperatureCelsius()));
  EXPECT_EQ(small.Read(Signal::Temperature).state, orvex::State::NeverReceived);
}

// Encoder counts as the bus thread takes them, and the velocity read after each.
struct Count {
  // The fake stores counts as double, like the other readings.
  double ticks;
  std::int64_t receivedMicros;
  double velocity;  // what GetVelocity() reads once it came
};

struct VelocityCase {
  const char* name;
  double distancePerTick;
  bool inverted;
  std::vector<Count> counts;
};

class Velocities : public Layer, public ::testing::WithParamInterface<VelocityCase> {};

// The velocity is read after each count is placed because the motor compares a count with the one
// it saw before; counts placed together would hide one another in the fake, which keeps only the
// latest.
TEST_P(Velocities, FromSuccessiveCountsOverTheirReceiveTimes) {
  const VelocityCase& row = GetParam();
  orvex::wpilib::OrvexQuadMotors quad(1);
  OrvexMotor& motor = quad.Motor(0);
  ASSERT_TRUE(motor.SetDistancePerTick(row.distancePerTick));
  motor.SetInverted(row.inverted);
  for (const Count& count : row.counts) {
    fake::setReading(quad.Device().handle(), ORVEXLIB_READING_ENCODER_TICKS, 0, count.ticks,
                     count.receivedMicros);
    EXPECT_NEAR(motor.GetVelocity(), count.velocity, 1e-9)
        << row.name << ": " << count.ticks << " at " << count.receivedMicros;
  }
}

// Velocity is the change in ticks times the distance per tick, over the time between receive
// times. 50 ticks in 20 ms give 2500 per second; -50 ticks of 0.01 in 10 ms give -50. An unchanged
// count with a later receive time means standing still, so 0, while the same or an older receive
// time keeps the last velocity. After a missed frame the real gap is used: 90 ticks in 60 ms give
// 1500.
INSTANTIATE_TEST_SUITE_P(Rows, Velocities, ::testing::Values(
    VelocityCase{"ticks per second", 1.0, false,
                 {{100, 1'000'000, 0}, {150, 1'020'000, 2500}, {150, 1'040'000, 0}}},
    VelocityCase{"backwards, in distance", 0.01, false,
                 {{100, 1'000'000, 0}, {50, 1'010'000, -50}}},
    VelocityCase{"inverted", 0.01, true, {{100, 1'000'000, 0}, {150, 1'020'000, -25}}},
    VelocityCase{"a count seen already changes nothing", 1.0, false,
                 {{0, 1'000'000, 0}, {40, 1'020'000, 2000}, {40, 1'020'000, 2000}}},
    VelocityCase{"an older count is left", 1.0, false,
                 {{0, 1'000'000, 0}, {40, 1'020'000, 2000}, {10, 1'010'000, 2000}}},
    VelocityCase{"over a frame that was missed", 1.0, false,
                 {{0, 1'000'000, 0}, {90, 1'060'000, 1500}}}));

TEST_F(Layer, AResetStartsTheVelocityAgainFromCountsAfterIt) {
  orvex::wpilib::OrvexQuadMotors quad(1);
  OrvexMotor& motor = quad.Motor(0);
  const OrvexLib_Handle handle = quad.Device().handle();
  fake::setReading(handle, ORVEXLIB_READING_ENCODER_TICKS, 0, 1000, 1'000'000);
  EXPECT_EQ(motor.GetVelocity(), 0.0);
  fake::setReading(handle, ORVEXLIB_READING_ENCODER_TICKS, 0, 1100, 1'020'000);
  // 100 ticks in 20 ms.
  EXPECT_EQ(motor.GetVelocity(), 5000.0);
  // The reset takes its time from this clock; counts received before it must not serve as a base
  // afterwards.
  at(1'030'000);
  ASSERT_TRUE(motor.ResetEncoder());
  EXPECT_EQ(sent("reset"), std::vector<std::string>{"0:0.000000"});
  // The fake still holds the count of 1100 from before the reset, and it must not bring the old
  // velocity back.
  EXPECT_EQ(motor.GetVelocity(), 0.0);
  fake::setReading(handle, ORVEXLIB_READING_ENCODER_TICKS, 0, 1150, 1'025'000);  // sent before it
  fake::setReading(handle, ORVEXLIB_READING_ENCODER_TICKS, 0, 0, 1'040'000);
  // Measured against the 1100 from before the reset, this count of 0 would show as a fast run
  // backwards.
  EXPECT_EQ(motor.GetVelocity(), 0.0) << "the first count after the reset is the base";
  fake::setReading(handle, ORVEXLIB_READING_ENCODER_TICKS, 0, 60, 1'060'000);
  // 60 ticks in the 20 ms since the new base.
  EXPECT_EQ(motor.GetVelocity(), 3000.0);
  // A velocity carries the receive time of the newer of its two counts.
  EXPECT_EQ(motor.Read(Signal::Velocity).received.count(), 1'060'000);
}

TEST_F(Layer, ReceiveTimesAreOnTheFpgaClock) {
  orvex::wpilib::OrvexQuadMotors quad(1);
  fake::setReading(quad.Device().handle(), ORVEXLIB_READING_CURRENT_AMPS, 0, 3, 2'345'678);
  // Both clocks stand at the receive time, so the converted stamp has to equal the time WPILib
  // gives now.
  at(2'345'678);
#if ORVEX_WPILIB_SEASON == 2026
  const season::units::second_t fpga = season::robot::Timer::GetFPGATimestamp();
#else
  const season::units::second_t fpga = season::robot::Timer::GetMonotonicTimestamp();
#endif
  EXPECT_DOUBLE_EQ(quad.Motor(0).GetTimestamp(Signal::Current).value(), fpga.value());
  EXPECT_DOUBLE_EQ(fpga.value(), 2.345678);
  EXPECT_EQ(quad.Motor(0).GetTimestamp(Signal::Position).value(), 0.0) << "never received";
}

struct SafetyCase {
  const char* name;
  bool enabled;
  bool robotEnabled;
  // On the clock that at() sets; the check comes at 1'000'000.
  std::int64_t fedMicros;   // when the throttle was last set
  bool stopped;
};

class Safety : public Layer, public ::testing::WithParamInterface<SafetyCase> {};

TEST_P(Safety, StopsAMotorNotFedWithinItsExpiration) {
  const SafetyCase& row = GetParam();
  orvex::wpilib::OrvexQuadMotors quad(5);
  OrvexMotor& motor = quad.Motor(1);
  // Enabled before the command, which is what feeds the watchdog at the time set next.
  motor.SetSafetyEnabled(row.enabled);
  at(row.fedMicros);
  command(motor, 0.5);
  at(1'000'000);
  standin::robotEnabled = row.robotEnabled;
  season::robot::MotorSafety::CheckMotors();
  // The watchdog stops the motor with a speed of 0, not with a disable, so both commands appear in
  // the same list.
  const std::vector<std::string> expected =
      row.stopped ? std::vector<std::string>{"1:0.500000", "1:0.000000"} : std::vector<std::string>{"1:0.500000"};
  EXPECT_EQ(sent("speed"), expected) << row.name;
  EXPECT_EQ(motor.GetThrottle(), row.stopped ? 0.0 : 0.5) << row.name;
  if (row.stopped) {
    EXPECT_EQ(standin::errors,
              std::vector<std::string>{"OrvexQuad 5 channel 1... Output not updated often enough."});
  } else {
    EXPECT_TRUE(standin::errors.empty()) << row.name;
  }
}

// Against the 0.1 s limit, a throttle set at 0 is 1 s old at the check and one set at 950'000 only
// 50 ms. With the robot disabled an expired motor gets no stop command and no error is reported.
INSTANTIATE_TEST_SUITE_P(Rows, Safety, ::testing::Values(
    SafetyCase{"off by default", false, true, 0, false},
    SafetyCase{"expired", true, true, 0, true},
    SafetyCase{"fed within 0.1 s", true, true, 950'000, false},
    SafetyCase{"robot disabled", true, false, 0, false}));

TEST_F(Layer, TheDashboardShowsAndDrivesTheMotor) {
  orvex::wpilib::OrvexQuadMotors quad(2);
  OrvexMotor& motor = quad.Motor(3);
  // Looked up by the address of the motor's Sendable base, which need not be the address of the
  // motor itself.
  EXPECT_EQ(standin::registry.at(static_cast<season::sendable::Sendable*>(&motor)), "OrvexQuad[2,3]");
  fake::setReading(quad.Device().handle(), ORVEXLIB_READING_CURRENT_AMPS, 3, 4.5, 100);
  fake::setReading(quad.Device().handle(), ORVEXLIB_READING_ENCODER_DISTANCE, 3, 8, 100);
  fake::setReading(quad.Device().handle(), ORVEXLIB_READING_TEMPERATURE_CELSIUS, 0, 39, 100);
  RecordingBuilder builder;
  motor.InitSendable(builder);
  EXPECT_EQ(builder.type, "Motor Controller");
  EXPECT_TRUE(builder.actuator);
  // Four readings and the throttle under "Value".
  ASSERT_EQ(builder.properties.size(), 5u);
  EXPECT_EQ(builder.properties.at("Current (A)").getter(), 4.5);
  EXPECT_EQ(builder.properties.at("Position").getter(), 8.0);
  EXPECT_EQ(builder.properties.at("Temperature (C)").getter(), 39.0);
  EXPECT_EQ(builder.properties.at("Velocity").getter(), 0.0);
  // An empty setter makes the property read only on the dashboard.
  EXPECT_FALSE(builder.properties.at("Current (A)").setter);
  builder.properties.at("Value").setter(-0.4);
  EXPECT_EQ(builder.properties.at("Value").getter(), -0.4);
  EXPECT_EQ(sent("speed"), std::vector<std::string>{"3:-0.400000"});
#if ORVEX_WPILIB_SEASON == 2026
  // The safe state disables the channel, where a watchdog stop sends a speed of 0.
  builder.safeState();
  EXPECT_EQ(sent("disable"), std::vector<std::string>{"3:0.000000"});
#endif
}

TEST_F(Layer, ASingleChannelMotorIsRegisteredByItsNumberAndGoesWithIt) {
  // Kept outside the block so that the address can be looked up once the motor is gone; it is only
  // a key then and must not be dereferenced.
  const season::sendable::Sendable* registered = nullptr;
  {
    orvex::wpilib::OrvexSmallMotor small(3);
    registered = &small;
    EXPECT_EQ(standin::registry.at(registered), "OrvexSmall[3]");
    EXPECT_EQ(small.GetDescription(), "OrvexSmall 3");
    RecordingBuilder builder;
    small.InitSendable(builder);
    EXPECT_EQ(builder.properties.count("Temperature (C)"), 0u);
  }
  EXPECT_EQ(standin::registry.count(registered), 0u);
  // The single motor owns its device, so its end closes the device, and only once.
  EXPECT_EQ(sent("close").size(), 1u);
}

}  // namespace

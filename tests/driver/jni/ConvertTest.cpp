// The narrowings of Java arguments and widenings of results, one table each.
// Run under UBSan, every row also shows that the conversion is defined.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "driver/jni/Convert.h"

namespace to = JniConvert;

namespace {

// One table case. Both values are held in the exact types of the conversion, and brace
// initialisation refuses a constant that does not fit, so a table cannot state an impossible
// result such as 40000 for a 16-bit Out.
template <typename In, typename Out>
struct Row {
  In in;
  Out out;
};

}  // namespace

TEST(ConvertTest, CreateNumbersKeepTheirLow16BitsSigned) {
  // The result is the input modulo 65536, read as signed: 40000 - 65536 = -25536 and 85536 - 65536
  // = 20000. The smallest jint, 0x80000000, has 16 zero low bits, while the largest, 0x7FFFFFFF,
  // ends in 0xFFFF and gives -1.
  const Row<jint, std::int16_t> rows[] = {
      {1, 1},
      {63, 63},
      {65537, 1},
      {40000, -25536},
      {85536, 20000},
      {-1, -1},
      {32767, 32767},
      {32768, -32768},
      {65536, 0},
      {std::numeric_limits<jint>::min(), 0},
      {std::numeric_limits<jint>::max(), -1},
  };
  // All rows share this one expectation, so the streamed input is what tells which row failed.
  for (const auto& row : rows) EXPECT_EQ(to::createNumber(row.in), row.out) << row.in;
}

TEST(ConvertTest, HandlesKeepTheirLow32BitsAndComeBackSignExtended) {
  const Row<jlong, std::int32_t> rows[] = {
      {5, 5},
      {4294967301LL, 5},  // 2^32 + 5
      {-2147483647LL, -2147483647},
      {2147483648LL, std::numeric_limits<std::int32_t>::min()},
      {-1, -1},
      {std::numeric_limits<jlong>::min(), 0},
      {std::numeric_limits<jlong>::max(), -1},
  };
  for (const auto& row : rows) EXPECT_EQ(to::handle(row.in), row.out) << row.in;

  // The way back has to keep the sign: widened as unsigned, -2147483647 would reach Java as
  // 2147483649.
  const Row<std::int32_t, jlong> back[] = {
      {0, 0},
      {-2147483647, -2147483647LL},
      {std::numeric_limits<std::int32_t>::max(), 2147483647LL},
      {std::numeric_limits<std::int32_t>::min(), -2147483648LL},
  };
  for (const auto& row : back) EXPECT_EQ(to::javaHandle(row.in), row.out) << row.in;
}

TEST(ConvertTest, MotorIndexesKeepTheirLow8BitsSigned) {
  // 260 is 0x104 and keeps 4; -129 ends in 0x7F and comes out as 127, so a negative index can turn
  // positive.
  const Row<jint, signed char> rows[] = {
      {0, 0},     {3, 3},      {260, 4},
      {255, -1},  {-1, -1},    {128, -128},
      {127, 127}, {-129, 127}, {std::numeric_limits<jint>::min(), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(to::motor(row.in), row.out) << row.in;
}

TEST(ConvertTest, SensorChannelsKeepTheirLow8BitsUnsigned) {
  // Here -1 becomes 255, where the motor conversion keeps it as -1.
  const Row<jint, unsigned char> rows[] = {
      {0, 0},
      {3, 3},
      {256, 0},
      {-1, 255},
      {259, 3},
      {-256, 0},
      {std::numeric_limits<jint>::min(), 0},
  };
  for (const auto& row : rows) EXPECT_EQ(to::channel(row.in), row.out) << row.in;
}

TEST(ConvertTest, TheIgnoredIntegerKeepsAll32Bits) {
  // The bits stay and only the reading changes: -1 becomes 2^32 - 1.
  EXPECT_EQ(to::ignoredInteger(-1), 4294967295u);
  EXPECT_EQ(to::ignoredInteger(std::numeric_limits<jint>::min()), 2147483648u);
  EXPECT_EQ(to::ignoredInteger(7), 7u);
}

TEST(ConvertTest, TheIgnoredNumberTruncatesTowardZeroAndSaturates) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
  // A plain cast of NaN, or of a value whose whole part does not fit, is undefined in C++, so
  // these rows need explicit handling. The limits are tested on both sides: 2147483647.9 still
  // truncates to the top value, while 2147483648.0 has to be clamped to it.
  const Row<double, std::int32_t> rows[] = {
      {2.9, 2},
      {-2.9, -2},
      {2.7, 2},
      {-0.5, 0},
      {std::nan(""), 0},
      {-std::nan(""), 0},
      {1e300, top},
      {-1e300, bottom},
      {inf, top},
      {-inf, bottom},
      {2147483647.0, top},
      {2147483647.9, top},  // truncates into range
      {2147483648.0, top},
      {-2147483648.0, bottom},
      {-2147483648.9, bottom},  // truncates into range
      {-2147483649.0, bottom},
  };
  for (const auto& row : rows) EXPECT_EQ(to::ignoredNumber(row.in), row.out) << row.in;
}

TEST(ConvertTest, FlagsReadAnyNonZeroByteAsTrueAndResultsAreExactlyTrueOrFalse) {
  EXPECT_FALSE(to::flag(JNI_FALSE));
  EXPECT_TRUE(to::flag(JNI_TRUE));
  // A jboolean is an unsigned byte, so native code can receive values other than 0 and 1.
  EXPECT_TRUE(to::flag(2));
  EXPECT_TRUE(to::flag(255));
  EXPECT_EQ(to::javaBoolean(true), JNI_TRUE);
  EXPECT_EQ(to::javaBoolean(false), JNI_FALSE);
}

TEST(ConvertTest, AThrowingCallGivesTheZeroOfItsType) {
  // The return type is spelled out because a lambda that only throws would otherwise be deduced as
  // void.
  EXPECT_EQ(to::guarded([]() -> jlong { throw std::runtime_error("x"); }), 0);
  // Throwing an int shows that the guard also stops exceptions not derived from std::exception.
  EXPECT_EQ(to::guarded([]() -> jdouble { throw 5; }), 0.0);
  EXPECT_EQ(to::guarded([]() -> jstring { throw 5; }), nullptr);
  EXPECT_EQ(to::guarded([] { return jlong{7}; }), 7);
  EXPECT_NO_THROW(to::guarded([] { throw 5; }));
}

/*
 * Pins the numbering of the protocol's messages by comparing the driver's constants, and the
 * identifiers built from them, with values written out as literals. A parameterised test runs once
 * for each row of the table, and a separate test takes one identifier apart into its bit fields.
 * The cases share no state and can run in any order.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"

namespace {

struct ApiCase {
  std::uint32_t api;     // the constant the drivers use
  std::uint32_t number;  // its API number in the protocol
  std::uint32_t base;    // its identifier for device number 0
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ApiCase;
// without it a failure would print the row's raw bytes.
void PrintTo(const ApiCase& row, std::ostream* out) { *out << "API " << row.number; }

class Catalogue : public ::testing::TestWithParam<ApiCase> {};

TEST_P(Catalogue, ApiNumberAndIdentifierBase) {
  EXPECT_EQ(GetParam().api, GetParam().number);
  EXPECT_EQ(Orvex::identifierBase(GetParam().api), GetParam().base);
}

namespace Api = Orvex::Api;

// Each base is 0x020C0000 plus the number shifted left by 6: 14 gives 0x380, hence 0x020C0380.
// Numbers 22, 27, 28, 30 and 31 have no row.
INSTANTIATE_TEST_SUITE_P(
    Messages, Catalogue,
    ::testing::Values(
        ApiCase{Api::deviceNumberQuery, 0, 0x020C0000},
        ApiCase{Api::deviceNumberReply, 1, 0x020C0040}, ApiCase{Api::firmwareQuery, 2, 0x020C0080},
        ApiCase{Api::firmwareReply, 3, 0x020C00C0}, ApiCase{Api::hardwareQuery, 4, 0x020C0100},
        ApiCase{Api::hardwareReply, 5, 0x020C0140}, ApiCase{Api::serialQuery, 6, 0x020C0180},
        ApiCase{Api::serialReply1, 7, 0x020C01C0}, ApiCase{Api::serialReply2, 8, 0x020C0200},
        ApiCase{Api::serialReply3, 9, 0x020C0240}, ApiCase{Api::configureFrequency, 10, 0x020C0280},
        ApiCase{Api::frequencyQuery, 11, 0x020C02C0}, ApiCase{Api::frequencyReply, 12, 0x020C0300},
        ApiCase{Api::disableMotor, 13, 0x020C0340}, ApiCase{Api::setMotorSpeed, 14, 0x020C0380},
        ApiCase{Api::currentQuery, 15, 0x020C03C0}, ApiCase{Api::currentReply, 16, 0x020C0400},
        ApiCase{Api::encoderCountQuery, 17, 0x020C0440},
        ApiCase{Api::encoderCountReply, 18, 0x020C0480}, ApiCase{Api::resetEncoder, 19, 0x020C04C0},
        ApiCase{Api::heartbeatInactive, 20, 0x020C0500},
        ApiCase{Api::heartbeatActive, 21, 0x020C0540},
        ApiCase{Api::temperatureQuery, 23, 0x020C05C0},
        ApiCase{Api::temperatureReply, 24, 0x020C0600}, ApiCase{Api::speedQuery, 25, 0x020C0640},
        ApiCase{Api::speedReply, 26, 0x020C0680}, ApiCase{Api::encoderPeriodic0, 29, 0x020C0740},
        ApiCase{Api::encoderPeriodic3, 32, 0x020C0800}));

TEST(Catalogue, IdentifierFieldsSitWhereTheBusExpectsThem) {
  // 1023 sets all ten bits of the API field, giving 0x020CFFC0, so a field that was too wide or
  // misplaced would disturb its neighbours.
  const std::uint32_t base = Orvex::identifierBase(1023);
  EXPECT_EQ(base >> 24, 2u);            // device type
  EXPECT_EQ((base >> 16) & 0xFF, 12u);  // manufacturer
  EXPECT_EQ((base >> 6) & 0x3FF, 1023u);
  EXPECT_EQ(base & 0x3F, 0u);  // room for the device number
  EXPECT_EQ(base & ~Orvex::kIdentifierMask, 0u);
}

}  // namespace

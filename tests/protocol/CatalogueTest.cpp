// The catalogue and protocol/orvex.dbc, its one description: each message's
// numbers on the wire, where the fields of an identifier sit, and what the
// file says of each message beyond its numbers (the build checks those:
// Catalogue.h).
#include <charconv>
#include <cstdint>
#include <ostream>
#include <string_view>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"

namespace {

namespace Api = Orvex::Api;

// The numbers on the wire, written out: the constants are read from
// orvex.dbc, so only literals catch a message renumbered in the file.
struct ApiCase {
  std::uint32_t api;     // the constant the drivers use
  std::uint32_t number;  // its API number in the protocol
  std::uint32_t base;    // its identifier for device number 0
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ApiCase;
// without it a failure would print the row's raw bytes.
void PrintTo(const ApiCase& row, std::ostream* out) { *out << "API " << row.number; }

class ApiNumbers : public testing::TestWithParam<ApiCase> {};

TEST_P(ApiNumbers, NumberAndIdentifierBase) {
  EXPECT_EQ(GetParam().api, GetParam().number);
  EXPECT_EQ(Orvex::identifierBase(GetParam().api), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ApiNumbers,
    testing::Values(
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

// Device type 2 (motor controller) and maker 12, as the bus knows them.
TEST(Catalogue, DeviceTypeAndMakerAreTheControllers) {
  EXPECT_EQ(Orvex::kDeviceType, 2);
  EXPECT_EQ(Orvex::kManufacturer, 12);
  const std::uint32_t base = Orvex::identifierBase(1023);
  EXPECT_EQ(base >> 24, 2u);
  EXPECT_EQ((base >> 16) & 0xFF, 12u);
}

// Each field where the platform's CAN layout puts it, for the lowest and
// highest device numbers and API numbers.
TEST(Catalogue, IdentifierFieldsSitWhereTheBusExpectsThem) {
  for (const std::uint32_t api : {0u, 1023u}) {
    for (const std::int32_t device : {0, 1, 63}) {
      SCOPED_TRACE(testing::Message() << "API " << api << ", device " << device);
      const std::uint32_t identifier = Orvex::identifierOf(api, device);
      EXPECT_EQ(identifier >> 24, static_cast<std::uint32_t>(Orvex::kDeviceType));
      EXPECT_EQ((identifier >> 16) & 0xFF, static_cast<std::uint32_t>(Orvex::kManufacturer));
      EXPECT_EQ((identifier >> 6) & 0x3FF, api);
      EXPECT_EQ(identifier & 0x3F, static_cast<std::uint32_t>(device));
      EXPECT_EQ(identifier & ~Orvex::kIdentifierMask, 0u);
      EXPECT_EQ(Orvex::apiOf(identifier), api);
      EXPECT_EQ(Orvex::deviceNumberOf(identifier), static_cast<std::uint32_t>(device));
    }
  }
}

// Each message's comment names its API number and what it is ("API 16:
// reply."): a request or command the driver sends, a reply or periodic frame
// the controller does.
TEST(Catalogue, CommentsNameEachMessagesNumberAndSender) {
  for (const Orvex::Dbc::Message& message : Orvex::Dbc::kMessages) {
    SCOPED_TRACE(message.name);
    std::string_view comment = message.comment;
    ASSERT_TRUE(comment.starts_with("API ")) << comment;
    comment.remove_prefix(4);
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(comment.data(), comment.data() + comment.size(), number);
    ASSERT_EQ(error, std::errc{}) << message.comment;
    EXPECT_EQ(number, Orvex::apiOf(message.identifier));
    const std::string_view kind = comment.substr(static_cast<std::size_t>(end - comment.data()));
    const bool fromDriver = kind.starts_with(": request") || kind.starts_with(": command");
    const bool fromController = kind.starts_with(": reply") || kind.starts_with(": periodic");
    ASSERT_TRUE(fromDriver || fromController) << message.comment;
    EXPECT_EQ(message.sender, fromDriver ? "Driver" : "Controller");
  }
}

}  // namespace

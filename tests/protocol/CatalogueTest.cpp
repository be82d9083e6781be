// The catalogue and protocol/orvex.dbc, its one description: where the
// fields of an identifier sit, and what the file says of each message
// beyond its numbers (the build checks those: Catalogue.h).
#include <charconv>
#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "protocol/Catalogue.h"

namespace {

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

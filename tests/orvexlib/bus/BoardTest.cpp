// The board's conversions: the transfers of each, its pause, and the inputs
// being read taken in turn.
#include "protocol/Ads1015.h"
#include "tests/orvexlib/bus/EngineFixture.h"

namespace FakeBusTest {
namespace {

namespace Cells = OrvexLib::Cells;

// One markRead before the run is enough, since the fixture keeps a read cell polled for 1000 ms
// and the run lasts 5 ms.
TEST_F(EngineTest, AConversionIsTheConfigurationPauseSelectionAndRead) {
  // High byte first this is 0x7FF0, or 32752; the 12-bit result sits in the upper bits, so
  // dividing by 16 gives the 2047 expected below.
  bus.conversion = [] { return std::array<std::uint8_t, 2>{0x7F, 0xF0}; };
  const int board = open(Kind::Board, 1);
  read(board, Cells::kBoardRaw + 3);
  run(ms(5));
  ASSERT_GE(bus.transfers.size(), 3u);
  EXPECT_TRUE(bus.transfers[0].write);
  // The middle byte carries the input: 0xC4 plus 0x10 per input, so input 3 gives 0xF4.
  EXPECT_EQ(bus.transfers[0].bytes, (std::vector<std::uint8_t>{0x01, 0xF4, 0x80}));
  EXPECT_TRUE(bus.transfers[1].write);
  EXPECT_EQ(bus.transfers[1].bytes, (std::vector<std::uint8_t>{0x00, 0x00}));
  EXPECT_FALSE(bus.transfers[2].write);
  EXPECT_EQ(bus.transfers[2].bytes.size(), 2u);
  EXPECT_GE(bus.transfers[1].at - bus.transfers[0].at, ms(1));
  const OrvexLib::Sample sample = cell(board, Cells::kBoardRaw + 3).read();
  EXPECT_EQ(sample.state, OrvexLib::kFresh);
  EXPECT_EQ(sample.value, 2047);
  EXPECT_TRUE(bus.sent.empty()) << "nothing on the CAN bus";
}

// Only the inputs being read are converted, in turn, each every 10 ms.
TEST_F(EngineTest, InputsBeingReadAreConvertedInTurn) {
  const int board = open(Kind::Board, 0);
  run(ms(100), [&] {
    read(board, Cells::kBoardRaw);
    read(board, Cells::kBoardRaw + 2);
  });
  std::vector<std::uint8_t> configurations;
  for (const Transfer& transfer : bus.transfers) {
    // The register selection before a read is also a write, but of two bytes, so the length picks
    // out the configurations.
    if (transfer.write && transfer.bytes.size() == 3) configurations.push_back(transfer.bytes[1]);
  }
  // Two inputs, each every 10 ms for 100 ms, make about 20 conversions; the bounds of 16 and 22
  // leave room for the pauses and the ends.
  ASSERT_GE(configurations.size(), 16u);
  for (std::size_t i = 0; i < configurations.size(); ++i) {
    EXPECT_EQ(configurations[i], i % 2 == 0 ? 0xC4 : 0xE4) << i;  // inputs 0 and 2 in turn
  }
  EXPECT_LE(configurations.size(), 22u);
}

TEST_F(EngineTest, FailedTransfersLeaveTheInputStale) {
  const int board = open(Kind::Board, 1);
  run(ms(50), [&] { read(board, Cells::kBoardRaw + 1); });
  EXPECT_EQ(cell(board, Cells::kBoardRaw + 1).read().state, OrvexLib::kFresh);
  // Transfers are still logged and conversion still supplies bytes; only the returned status
  // changes.
  bus.i2cFails = true;
  ::testing::internal::CaptureStderr();
  run(ms(50), [&] { read(board, Cells::kBoardRaw + 1); });
  EXPECT_EQ(cell(board, Cells::kBoardRaw + 1).read().state, OrvexLib::kStale);
  // Comparing the whole output also proves that repeated failures print the line once.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "OrvexLib: sensor board on I2C port 1 does not answer\n");
}

}  // namespace
}  // namespace FakeBusTest

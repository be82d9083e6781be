// Handles: counted on past the largest from 1 again, skipping any whose
// entry holds a device still open, so that none is given twice within
// 2^31 - 1 opens and a closed one names nothing.
#include <gtest/gtest.h>

#include "orvexlib/devices/Slot.h"

namespace {

using OrvexLib::forgetHandle;
using OrvexLib::indexOf;
using OrvexLib::newHandle;

TEST(Handles, NameTheirSlotUntilForgotten) {
  OrvexLib::setNextHandle(100);
  const std::int32_t first = newHandle(7);
  const std::int32_t second = newHandle(70);
  EXPECT_EQ(indexOf(first), 7);
  EXPECT_EQ(indexOf(second), 70);
  forgetHandle(first);
  EXPECT_EQ(indexOf(first), -1);
  for (const std::int32_t bad : {0, -1, second + 1, second + 1024}) EXPECT_EQ(indexOf(bad), -1) << bad;
  forgetHandle(second);
}

TEST(Handles, WrapToOneAndSkipThoseStillOpen) {
  OrvexLib::setNextHandle(1);
  const std::int32_t open = newHandle(3);  // 1, kept open
  OrvexLib::setNextHandle(0x7FFFFFFF);
  const std::int32_t largest = newHandle(4);
  EXPECT_EQ(largest, 0x7FFFFFFF);
  const std::int32_t wrapped = newHandle(5);
  EXPECT_EQ(wrapped, 2) << "1 is still open";
  EXPECT_EQ(indexOf(open), 3);
  EXPECT_EQ(indexOf(wrapped), 5);
  // Numbers sharing an entry with an open device (1024 apart) are skipped.
  OrvexLib::setNextHandle(1 + 1024);
  EXPECT_EQ(newHandle(6), 1 + 1024 + 2) << "1 + 1024 and 2 + 1024 share entries with 1 and 2";
  for (const std::int32_t handle : {open, largest, wrapped, 1 + 1024 + 2}) forgetHandle(handle);
}

}  // namespace

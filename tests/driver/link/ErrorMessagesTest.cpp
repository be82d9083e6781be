/*
 * Checks the fixed text that belongs to each error code, with one parameterised test fed by two
 * tables. The first table pairs the defined codes with their exact wording, and the second holds
 * codes that must fall back to one common text. A changed message or a new code therefore needs
 * only a change of row.
 */
#include <string>

#include <gtest/gtest.h>

#include "driver/link/Orvex.h"

namespace {

struct TextCase {
  int code;
  const char* text;
};

// GoogleTest finds this function through the namespace of TextCase and uses it to name the failing
// code; without it the struct would be printed as raw bytes.
void PrintTo(const TextCase& row, std::ostream* out) { *out << "code " << row.code; }

class ErrorMessage : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorMessage, IsTheFixedText) {
  // Converted to std::string so that the characters are compared, not the addresses of two
  // literals.
  EXPECT_EQ(std::string(Orvex::getErrorMessage(GetParam().code)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Known, ErrorMessage,
                         ::testing::Values(TextCase{0, ""},
                                           TextCase{1000, "Orvex could not be initialized"},
                                           TextCase{1001, "Motor frequency out of range [0;20000]"},
                                           TextCase{1002, "Device ID out of range [1;63]"},
                                           TextCase{1010, "Device ID could not be obtained"},
                                           TextCase{1011, "Motor frequency could not be obtained"},
                                           TextCase{1012, "Firmware version could not be obtained"},
                                           TextCase{1013, "Hardware version could not be obtained"},
                                           TextCase{1014, "Motor current could not be obtained"},
                                           TextCase{1015, "Controller temp could not be obtained"},
                                           TextCase{1020, "Encoder distance could not be obtained"},
                                           TextCase{1021, "Encoder RPM could not be obtained"},
                                           TextCase{2001, "I2C device not connected"},
                                           TextCase{2002, "I2C device is connected"},
                                           TextCase{2010, "Read count bytes out of range [1;)"},
                                           TextCase{2011, "Read buffer is null"}));

// These codes sit right beside the defined groups, such as 999 before 1000 and 1003 after 1002.
// -1000 shows that the sign is not dropped in the lookup.
INSTANTIATE_TEST_SUITE_P(
    Unknown, ErrorMessage,
    ::testing::Values(TextCase{999, "Unknown error found"}, TextCase{1003, "Unknown error found"},
                      TextCase{1016, "Unknown error found"}, TextCase{2000, "Unknown error found"},
                      TextCase{-1, "Unknown error found"}, TextCase{-1000, "Unknown error found"}));

}  // namespace

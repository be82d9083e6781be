// Tables of cases: each row is named, and its name names the case in CTest and
// prints in failure messages in place of the row's contents.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace TestRows {

struct NamedRow {
  const char* name;
};

inline std::ostream& operator<<(std::ostream& out, const NamedRow& row) { return out << row.name; }

// The name generator of INSTANTIATE_TEST_SUITE_P for rows with a `name`.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

}  // namespace TestRows

// Names parameterised test cases after the `name` field of their table row.
#pragma once

#include <gtest/gtest.h>

#include <string>

template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& row) {
  return row.param.name;
}

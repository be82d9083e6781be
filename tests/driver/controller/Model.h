// Controller models of the tests' own, to call the shared model code at a
// device number and pause of the test's choosing, following the row (its
// hardware text) of the model given.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "driver/controller/OrvexModel.h"

namespace TestModel {

struct Owned {
  Owned(int deviceNumber, double pause, Orvex::Model row)
      : device(deviceNumber), model{device, task, pause, row, nullptr, Orvex::smallCurrent, false} {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  std::atomic<std::int32_t> device;
  std::atomic<Orvex::HeartbeatThread*> task{nullptr};
  const OrvexModel::Model model;
};

}  // namespace TestModel

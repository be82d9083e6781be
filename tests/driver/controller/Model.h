// Controller models of the tests' own, to call the shared model code at a
// device number, pause and hardware-text variant of the test's choosing.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "driver/controller/OrvexModel.h"

namespace TestModel {

struct Owned {
  Owned(int deviceNumber, double pause, OrvexInfo::HardwareTextVariant variant)
      : device(deviceNumber), model{device, task, pause, variant, nullptr, Orvex::smallCurrent, false} {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  std::atomic<std::int32_t> device;
  std::atomic<Orvex::HeartbeatThread*> task{nullptr};
  const OrvexModel::Model model;
};

}  // namespace TestModel

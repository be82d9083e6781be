// The process-wide settings, each with its range.
#include <mutex>

#include "orvex/OrvexLib.h"
#include "orvexlib/devices/Settings.h"
#include "orvexlib/thread/BusThread.h"

namespace OrvexLib {
namespace {

// A value is accepted from lowest to highest, both included; a range with lowest above highest
// accepts none.
struct Range {
  std::atomic<std::int32_t>* value;
  std::int32_t lowest, highest;
};

// The setting's value and range; null value for an unknown setting.
Range rangeOf(std::int32_t setting) {
  Settings::Values& values = Settings::values();
  switch (setting) {
    case ORVEXLIB_SETTING_POLL_EXPIRY_MS: return {&values.pollExpiryMs, 1, 600000};
    case ORVEXLIB_SETTING_STALE_ROUNDS: return {&values.staleRounds, 1, 1000};
    case ORVEXLIB_SETTING_LATE_REPLY_MS: return {&values.lateReplyMs, 0, 1000};
    case ORVEXLIB_SETTING_BUS_PRIORITY: return {&values.busPriority, 0, 99};
    // Readable but not settable: 0 is below the lowest and 1 is above the highest, so
    // OrvexLib_setSetting() refuses whatever it is given.
    case ORVEXLIB_SETTING_BUS_PRIORITY_IN_EFFECT: return {&values.priorityInEffect, 1, 0};
    case ORVEXLIB_SETTING_BUS_BUDGET_PERCENT: return {&values.busBudgetPercent, 10, 100};
    default: return {nullptr, 0, 0};
  }
}

}  // namespace
}  // namespace OrvexLib

using namespace OrvexLib;

extern "C" OrvexLib_Status OrvexLib_setSetting(int32_t setting, int32_t value) {
  const Range range = rangeOf(setting);
  // An unknown setting and a value out of range give the same error, and the stored value stays.
  if (range.value == nullptr || value < range.lowest || value > range.highest) {
    return ORVEXLIB_ERROR_SETTING;
  }
  // The other settings are single atomics that need no further step, so they are stored without
  // the lifecycle lock.
  if (setting != ORVEXLIB_SETTING_BUS_PRIORITY) {
    range.value->store(value);
    return ORVEXLIB_OK;
  }
  // Given (or tried) first: a priority the system refuses is not kept.
  std::lock_guard lock(BusThread::lifecycle());
  // The lock is held over both the applying and the store, so two callers cannot leave one
  // priority applied and the other one recorded.
  if (!BusThread::applyPriority(value)) return ORVEXLIB_ERROR_PRIORITY;
  range.value->store(value);
  return ORVEXLIB_OK;
}

extern "C" OrvexLib_Status OrvexLib_getSetting(int32_t setting, int32_t* value) {
  if (value == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  const Range range = rangeOf(setting);
  if (range.value == nullptr) return ORVEXLIB_ERROR_SETTING;
  *value = range.value->load();
  return ORVEXLIB_OK;
}

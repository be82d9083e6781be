// The bus's load as planned and as the platform reports it, and which
// readings matter most when the budget spaces polls out.
#include "orvex/OrvexLib.h"
#include "orvexlib/api/Resolve.h"
#include "orvexlib/bus/Budget.h"

using namespace OrvexLib;

extern "C" OrvexLib_Status OrvexLib_busLoad(OrvexLib_BusLoad* load) {
  if (load == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  const LoadReport report = loadReport();
  load->planned = report.figures.planned;
  load->wanted = report.figures.wanted;
  load->periodic = report.figures.periodic;
  load->reported = report.reported;
  load->reportedMicros = report.reportedMicros;
  load->reportedStatus = report.reportedStatus;
  load->stretched = report.figures.stretched ? 1 : 0;
  return ORVEXLIB_OK;
}

extern "C" OrvexLib_Status OrvexLib_setPriority(OrvexLib_Handle handle, int32_t reading,
                                                int32_t index, int32_t priority) {
  if (priority < ORVEXLIB_PRIORITY_FAST || priority > ORVEXLIB_PRIORITY_SLOW) {
    return find(handle) == nullptr ? ORVEXLIB_ERROR_HANDLE : ORVEXLIB_ERROR_ARGUMENT;
  }
  const auto given = static_cast<Priority>(priority);
  if (reading == 0) {
    Slot* slot = find(handle);
    if (slot == nullptr) return ORVEXLIB_ERROR_HANDLE;
    for (auto& each : slot->priority) each.store(given, std::memory_order_relaxed);
    return ORVEXLIB_OK;
  }
  Resolved resolved{};
  if (const OrvexLib_Status status = resolve(handle, reading, index, resolved); status != ORVEXLIB_OK) {
    return status;
  }
  resolved.slot->priority[static_cast<std::size_t>(resolved.cell)].store(given, std::memory_order_relaxed);
  return ORVEXLIB_OK;
}

// The load figures for callers: written by the bus thread when it plans and
// once a second with the platform's own figure, read rarely.
#include <mutex>

#include "orvexlib/bus/Budget.h"

namespace OrvexLib {
namespace {

struct Published {
  std::mutex mutex;
  LoadReport report;
};

// Never destroyed: the bus thread may write at the process's exit.
Published& published() {
  static Published* const instance = new Published;
  return *instance;
}

}  // namespace

void publishFigures(const LoadFigures& figures) {
  std::lock_guard lock(published().mutex);
  published().report.figures = figures;
}

void publishReport(double utilization, std::int32_t status, Micros at) {
  std::lock_guard lock(published().mutex);
  LoadReport& report = published().report;
  report.reported = utilization;
  report.reportedStatus = status;
  report.reportedMicros = at;
}

LoadReport loadReport() {
  std::lock_guard lock(published().mutex);
  return published().report;
}

}  // namespace OrvexLib

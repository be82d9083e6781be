// The two lines a device's silence gives, written by the bus thread alone.
#include <cstdio>

#include "orvexlib/bus/Work.h"

namespace OrvexLib {
namespace {

void report(const Schedule& device, const char* what) {
  std::fprintf(stderr, "OrvexLib: %s %d %s\n", nameOf(device.kind), static_cast<int>(device.number),
               what);
  std::fflush(stderr);
}

}  // namespace

void reportSilent(const Schedule& device) { report(device, "does not answer"); }

void reportAnswering(const Schedule& device) { report(device, "answers again"); }

}  // namespace OrvexLib

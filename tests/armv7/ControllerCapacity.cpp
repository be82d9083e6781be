// How many four-channel controllers one process can open before a create
// fails, and what that create prints and returns. Each create starts a
// heartbeat thread that runs until the process ends, so the stacks of those
// threads fill the address space. Not a test: scripts/controller-capacity.sh
// runs it under qemu-arm and docs/performance.md has the figures.
//
//   armv7_controller_capacity [most creates (100000)] [MiB left free (all)]
//
// With a second argument the program first takes all but that much of the
// address space (inaccessible mappings), so that the failing create comes
// after few threads: a full 3 GB would take tens of thousands of threads,
// more than the host may have. The address space per controller is measured
// only without it (0 is printed then).
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "driver/quad/OrvexQuadDriver.h"
#include "standin/control/HalSim.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Address space mapped now, from /proc/self/maps (the guest's under qemu-user).
std::uint64_t mappedBytes() {
  std::ifstream maps("/proc/self/maps");
  std::uint64_t total = 0;
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    if (dash == std::string::npos || space == std::string::npos) continue;
    total += std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16) -
             std::stoull(line.substr(0, dash), nullptr, 16);
  }
  return total;
}

// Maps inaccessible 16 MiB blocks until no more fit, then gives back enough of
// them to leave about `leftMiB` free.
void takeAllBut(std::size_t leftMiB) {
  constexpr std::size_t block = 16 * kMiB;
  std::vector<void*> taken;
  for (;;) {
    void* p = mmap(nullptr, block, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) break;
    taken.push_back(p);
  }
  for (std::size_t freed = 0; freed < leftMiB * kMiB && !taken.empty(); freed += block) {
    munmap(taken.back(), block);
    taken.pop_back();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long most = argc > 1 ? std::atol(argv[1]) : 100000;
  // The mappings read back are the guest's only without the blocks taken.
  const bool measuring = argc <= 2;
  if (!measuring) takeAllBut(static_cast<std::size_t>(std::atol(argv[2])));
  // Nothing recorded: only the threads' stacks are to grow.
  HalSim::setRecording(false);
  // The address space each controller takes: the growth from the first
  // create to the latest sample (every 100 creates; after a failed one there
  // may be no memory left to read the mappings with).
  std::uint64_t first = 0;
  std::uint64_t sampled = 0;
  long sampledAt = 0;
  long opened = 0;
  const auto perController = [&] {
    return measuring && sampledAt > 1 ? static_cast<double>(sampled - first) / 1024 /
                               static_cast<double>(sampledAt - 1)
                         : 0.0;
  };
  bool stop = false;
  for (; opened < most; ++opened) {
    const auto device = static_cast<std::int16_t>(1 + opened % 63);
    const std::int32_t handle = OrvexQuadJNI::c_OrvexQuad_create(device, 1000, stop, 0);
    if (handle == 0) {
      std::fflush(stdout);
      std::fprintf(stderr, "create %ld failed: returned %d, after %ld controllers (%.1f KiB each)\n",
                   opened + 1, handle, opened, perController());
      std::_Exit(0);
    }
    if (opened == 0) first = mappedBytes();
    if ((opened + 1) % 100 == 0) {
      sampled = mappedBytes();
      sampledAt = opened + 1;
      if (sampledAt % 1000 == 0) {
        std::fprintf(stderr, "%ld controllers: %.1f MiB mapped\n", sampledAt,
                     static_cast<double>(sampled) / kMiB);
      }
    }
  }
  std::fprintf(stderr, "all %ld creates succeeded (%.1f KiB each)\n", most, perController());
  std::_Exit(0);
}

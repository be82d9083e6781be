// What the simulated devices cost a second of bus traffic, with 63
// four-channel controllers placed and every reading polled the way a bus
// thread does: each millisecond it sends the next requests (current and speed
// of each channel, the temperature, round the controllers), reads each reply
// the protocol's pause after its request, and reads each controller's
// periodic encoder frames every 20 ms. The thread's CPU time, which includes
// the simulated devices' work inside the platform's callbacks, is printed per
// second of traffic beside the same calls' cost with no device placed and the
// wire unmodelled (the platform calls themselves).
//   orvex_bench_wire_traffic [seconds]
#include <pthread.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>
#include <utility>
#include <vector>

#include "bench/support/Measures.h"
#include "platform/Platform.h"
#include "protocol/Catalogue.h"
#include "protocol/Messages.h"
#include "simulation/devices/OrvexSim.h"
#include "standin/control/HalSim.h"

namespace {

namespace Api = Orvex::Api;
constexpr int kControllers = 63;
constexpr int kRequestsPerMs = 6;  // about what the wire carries besides the periodic frames

struct Request {
  std::uint32_t api;
  signed char channel;
};

// One controller's readings, in the order a round asks for them.
std::vector<Request> round() {
  std::vector<Request> requests;
  for (signed char channel = 0; channel < 4; ++channel) {
    requests.push_back({Api::currentQuery, channel});
    requests.push_back({Api::speedQuery, channel});
  }
  requests.push_back({Api::temperatureQuery, 0});
  return requests;
}

struct Figures {
  double cpuSecondsPerSecond;
  std::uint64_t replies;
};

Figures poll(double seconds, const std::vector<std::int32_t>& handles) {
  const std::vector<Request> requests = round();
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::uint32_t>> waiting;
  std::size_t next = 0;
  std::uint64_t replies = 0;
  const double cpuStart = Measures::cpuSeconds(pthread_self());
  const auto start = std::chrono::steady_clock::now();
  auto tick = start;
  int ms = 0;
  while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
    for (int i = 0; i < kRequestsPerMs; ++i, ++next) {
      const int device = static_cast<int>(next / requests.size() % kControllers);
      const Request& request = requests[next % requests.size()];
      Platform::sendFrame(Platform::kBus, Orvex::identifierOf(request.api, device),
                          Orvex::motorFrame(request.channel).data());
      waiting.emplace_back(tick + std::chrono::duration_cast<std::chrono::steady_clock::duration>(OrvexSim::kQuadReplyPause), Orvex::identifierOf(request.api + 1, device));
    }
    while (!waiting.empty() && waiting.front().first <= tick) {
      Orvex::Frame reply{};
      if (Platform::isFrame(Platform::receiveFrame(Platform::kBus, waiting.front().second, reply.data()).status)) {
        ++replies;
      }
      waiting.pop_front();
    }
    if (ms % 20 == 0) {
      for (const std::int32_t handle : handles) {
        for (std::uint32_t api = Api::encoderPeriodic0; api <= Api::encoderPeriodic3; ++api) {
          Orvex::Frame frame{};
          Platform::latestFrame(handle, static_cast<std::int32_t>(api), frame.data());
        }
      }
    }
    ++ms;
    tick += std::chrono::milliseconds(1);
    std::this_thread::sleep_until(tick);
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {(Measures::cpuSeconds(pthread_self()) - cpuStart) / elapsed, replies};
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  HalSim::setRecording(false);
  std::vector<std::int32_t> handles;
  for (int device = 0; device < kControllers; ++device) {
    OrvexSim::addQuad(device);
    handles.push_back(Platform::openDevice(Platform::kBus, Orvex::kManufacturer, device, Orvex::kDeviceType));
  }
  const Figures placed = poll(seconds, handles);
  const OrvexSim_CanStatus status = OrvexSim::canStatus();
  OrvexSim::removeAll();
  OrvexSim::setWireModelled(false);
  const Figures bare = poll(seconds, handles);
  std::printf("63 four-channel controllers polled %.1f s: %.1f ms CPU per second of bus traffic "
              "(goal: under 100 ms), of which the platform calls themselves %.1f ms\n",
              seconds, placed.cpuSecondsPerSecond * 1000, bare.cpuSecondsPerSecond * 1000);
  std::printf("replies read %llu, wire %.0f %% busy, %u sends refused for a full queue\n",
              static_cast<unsigned long long>(placed.replies), status.utilisation * 100.0,
              status.transmitFullCount);
  return 0;
}

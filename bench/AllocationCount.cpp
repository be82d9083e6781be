// Heap allocations per call of every command, numeric query and information
// text of both models and of the link's pause, send and receive, counted on
// the calling thread. Commands and numbers should allocate nothing; a text
// allocates its result only.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/support/Counting.h"
#include "bench/support/Controllers.h"
#include "bench/support/Summary.h"
#include "protocol/Catalogue.h"
#include "driver/link/Orvex.h"
#include "platform/Platform.h"
#include "driver/quad/OrvexQuadDriver.h"
#include "driver/quad/OrvexQuadEncoderDriver.h"
#include "standin/control/HalSim.h"
#include "driver/small/OrvexSmallDriver.h"
#include "driver/small/OrvexSmallEncoderDriver.h"

namespace {

using namespace OrvexQuadJNI;
using namespace OrvexQuadEncoderJNI;
using namespace OrvexSmallJNI;
using namespace OrvexSmallEncoderJNI;
namespace Api = Orvex::Api;

using Controllers::kQuadDevice;
using Controllers::kSmallDevice;
// The channel passed by the four-channel rows that take one. main also adds it to encoderPeriodic0
// when it stores a frame, so changing it moves the calls and the stored frame together.
constexpr signed char kMotor = 1;

// The handles sit at namespace scope because the rows' calls are plain function pointers and can
// carry no state. Each call reads its handle when it runs, so the table can be built while these
// are still 0, as long as main fills them before the benchmarks run.
std::int32_t quad = 0;
std::int32_t small = 0;
// Shared by the distance and set-encoder rows of both models; nothing here reads it back.
double out = 0;  // the drivers' out-parameters

// Only Text changes what is expected of a row, one allocation instead of none; the other three are
// all held to 0.
enum class Kind { Command, Number, Text, Link };

// Calls per operation: enough to see any allocation that is not a one-off,
// few enough that the 100 ms queries stay short.
constexpr int kInstantCalls = 1000;
// Also used for the 10 ms pause of the link, which then takes about 20 x 10 ms = 0.2 s.
constexpr int kQuadQueryCalls = 20;
// At 100 ms a call, 5 calls take half a second, where kInstantCalls would take 100 s.
constexpr int kSmallQueryCalls = 5;

// The table's rows are initialised by position, so a field added, removed or moved here has to be
// matched in every row.
struct Operation {
  // Registers the benchmark and is also the key by which summarise finds its result, so no two
  // rows may share a name.
  const char* name;
  Kind kind;
  // Becomes the benchmark's fixed iteration count, so the library does not pick one by running
  // time.
  int calls;
  // Rows without replies give 0, which is never used, since queueReplies then has nothing to loop
  // over.
  std::int16_t device;                           // whose replies are queued
  // Copying an Operation copies only a view of this list, not its elements. They live as long as
  // the table's own row, so the table has to keep static storage for the copies held by the
  // registered benchmarks to stay valid.
  std::initializer_list<std::uint32_t> replies;  // reply APIs queued before each call
  // Only a lambda without captures converts to this type, so whatever a call needs comes from
  // constants or from the variables above.
  void (*call)();
};

// Keeps results alive so that no call is optimised away.
template <typename T>
void keep(T value) {
  // The parameter is taken by value, and a result returned by value is built directly in it. A
  // text therefore gets no second copy here that would add to its one expected allocation.
  benchmark::DoNotOptimize(value);
}

// Not const, because the receive rows hand it to receiveMessage as their buffer; the send row
// sends from the same bytes.
std::uint8_t frame[Orvex::kFrameLength] = {1, 50, 1, 0, 0, 0, 0, 0};

// Two rows share this call and differ only in whether a reply was queued first. The row without
// one measures the intended path only if earlier rows, such as the current query, have left no
// reply waiting under the same identifier.
int receiveCurrentReply() {
  return Orvex::receiveMessage(Orvex::identifierBase(Api::currentReply), frame, kQuadDevice);
}

// One row per operation, kept as a table.
// clang-format off
const Operation operations[] = {
    // Four-channel controller.
    {"c_OrvexQuad_configureMotor", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuad_configureMotor(quad, 15000, kMotor); }},
    {"c_OrvexQuad_setMotorSpeed", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuad_setMotorSpeed(quad, kMotor, 0.5); }},
    {"c_OrvexQuad_disableMotor", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuad_disableMotor(quad, kMotor); }},
    {"c_OrvexQuad_setCurrentLimit", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuad_setCurrentLimit(quad, kMotor); }},
    {"c_OrvexQuad_clearFaults", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuad_clearFaults(quad, kMotor); }},
    {"c_OrvexQuad_getID", Kind::Number, kQuadQueryCalls, kQuadDevice, {Api::deviceNumberReply},
     [] { keep(c_OrvexQuad_getID(quad)); }},
    {"c_OrvexQuad_getFrequency", Kind::Number, kQuadQueryCalls, kQuadDevice,
     {Api::frequencyReply}, [] { keep(c_OrvexQuad_getFrequency(quad)); }},
    {"c_OrvexQuad_getCurrent", Kind::Number, kQuadQueryCalls, kQuadDevice, {Api::currentReply},
     [] { keep(c_OrvexQuad_getCurrent(quad, kMotor)); }},
    {"c_OrvexQuad_getControllerTemp", Kind::Number, kQuadQueryCalls, kQuadDevice,
     {Api::temperatureReply}, [] { keep(c_OrvexQuad_getControllerTemp(quad)); }},
    {"c_OrvexQuad_getRPM", Kind::Number, kQuadQueryCalls, kQuadDevice, {Api::speedReply},
     [] { keep(c_OrvexQuad_getRPM(quad, kMotor)); }},
    {"c_OrvexQuad_getLimitSwitch", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuad_getLimitSwitch(quad, kMotor, true)); }},
    {"c_OrvexQuad_getFaults", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuad_getFaults(quad, kMotor)); }},
    {"c_OrvexQuad_enableSoftLimit", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuad_enableSoftLimit(quad, kMotor)); }},
    {"c_OrvexQuad_getFirmwareVersion", Kind::Text, kQuadQueryCalls, kQuadDevice,
     {Api::firmwareReply}, [] { keep(c_OrvexQuad_getFirmwareVersion(quad)); }},
    {"c_OrvexQuad_getHardwareVersion", Kind::Text, kQuadQueryCalls, kQuadDevice,
     {Api::hardwareReply}, [] { keep(c_OrvexQuad_getHardwareVersion(quad)); }},
    {"c_OrvexQuad_getSerialNumber", Kind::Text, kQuadQueryCalls, kQuadDevice,
     {Api::serialReply1, Api::serialReply2, Api::serialReply3},
     [] { keep(c_OrvexQuad_getSerialNumber(quad)); }},
    // Its encoders.
    {"c_OrvexQuadEncoder_getEncoderDistance", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuadEncoder_getEncoderDistance(quad, kMotor, 0.5, 0, out)); }},
    {"c_OrvexQuadEncoder_resetEncoder", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuadEncoder_resetEncoder(quad, kMotor); }},
    {"c_OrvexQuadEncoder_setEncoder", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuadEncoder_setEncoder(quad, 12.5, out); }},
    {"c_OrvexQuadEncoder_getRaw", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuadEncoder_getRaw(quad, kMotor)); }},
    {"c_OrvexQuadEncoder_getSpeed", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuadEncoder_getSpeed(quad, kMotor)); }},
    {"c_OrvexQuadEncoder_getDirection", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexQuadEncoder_getDirection(quad, kMotor)); }},
    {"c_OrvexQuadEncoder_setReverseDirection", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexQuadEncoder_setReverseDirection(quad, kMotor); }},
    // Single-channel controller.
    {"c_OrvexSmall_configureMotor", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmall_configureMotor(small, 15000); }},
    {"c_OrvexSmall_setMotorSpeed", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmall_setMotorSpeed(small, 0.5); }},
    {"c_OrvexSmall_disableMotor", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmall_disableMotor(small); }},
    {"c_OrvexSmall_setCurrentLimit", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmall_setCurrentLimit(small); }},
    {"c_OrvexSmall_clearFaults", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmall_clearFaults(small); }},
    {"c_OrvexSmall_getID", Kind::Number, kSmallQueryCalls, kSmallDevice, {Api::deviceNumberReply},
     [] { keep(c_OrvexSmall_getID(small)); }},
    {"c_OrvexSmall_getFrequency", Kind::Number, kSmallQueryCalls, kSmallDevice,
     {Api::frequencyReply}, [] { keep(c_OrvexSmall_getFrequency(small)); }},
    {"c_OrvexSmall_getCurrent", Kind::Number, kSmallQueryCalls, kSmallDevice,
     {Api::currentReply}, [] { keep(c_OrvexSmall_getCurrent(small)); }},
    {"c_OrvexSmall_getLimitSwitch", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmall_getLimitSwitch(small, true)); }},
    {"c_OrvexSmall_getFaults", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmall_getFaults(small)); }},
    {"c_OrvexSmall_enableSoftLimit", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmall_enableSoftLimit(small)); }},
    {"c_OrvexSmall_getFirmwareVersion", Kind::Text, kSmallQueryCalls, kSmallDevice,
     {Api::firmwareReply}, [] { keep(c_OrvexSmall_getFirmwareVersion(small)); }},
    {"c_OrvexSmall_getHardwareVersion", Kind::Text, kSmallQueryCalls, kSmallDevice,
     {Api::hardwareReply}, [] { keep(c_OrvexSmall_getHardwareVersion(small)); }},
    {"c_OrvexSmall_getSerialNumber", Kind::Text, kSmallQueryCalls, kSmallDevice,
     {Api::serialReply1, Api::serialReply2, Api::serialReply3},
     [] { keep(c_OrvexSmall_getSerialNumber(small)); }},
    // Its encoder.
    {"c_OrvexSmallEncoder_getEncoderDistance", Kind::Number, kSmallQueryCalls, kSmallDevice,
     {Api::encoderCountReply},
     [] { keep(c_OrvexSmallEncoder_getEncoderDistance(small, 0.5, 0, out)); }},
    {"c_OrvexSmallEncoder_resetEncoder", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmallEncoder_resetEncoder(small); }},
    {"c_OrvexSmallEncoder_setEncoder", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmallEncoder_setEncoder(small, 12.5, out); }},
    {"c_OrvexSmallEncoder_getRaw", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmallEncoder_getRaw(small)); }},
    {"c_OrvexSmallEncoder_getRPM", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmallEncoder_getRPM(small)); }},
    {"c_OrvexSmallEncoder_getSpeed", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmallEncoder_getSpeed(small)); }},
    {"c_OrvexSmallEncoder_getDirection", Kind::Number, kInstantCalls, 0, {},
     [] { keep(c_OrvexSmallEncoder_getDirection(small)); }},
    {"c_OrvexSmallEncoder_setReverseDirection", Kind::Command, kInstantCalls, 0, {},
     [] { c_OrvexSmallEncoder_setReverseDirection(small); }},
    // The controller link.
    {"Orvex::delay (10 ms)", Kind::Link, kQuadQueryCalls, 0, {},
     [] { Orvex::delay(quad, 0.01); }},
    {"Orvex::sendMessage", Kind::Link, kInstantCalls, 0, {},
     [] { Orvex::sendMessage(Orvex::identifierBase(Api::setMotorSpeed), frame, kQuadDevice); }},
    {"Orvex::receiveMessage (reply waiting)", Kind::Link, kInstantCalls, kQuadDevice,
     {Api::currentReply},
     [] { keep(receiveCurrentReply()); }},
    {"Orvex::receiveMessage (no reply)", Kind::Link, kInstantCalls, 0, {},
     [] { keep(receiveCurrentReply()); }},
};
// clang-format on

void queueReplies(const Operation& operation) {
  // Replies are queued in the order listed, which matters to the serial number rows with their
  // three parts. An empty list queues nothing.
  for (const std::uint32_t api : operation.replies) {
    // A reply's identifier is its API's base plus the device number, so it must name the device
    // the call asks. The same eight data bytes serve every API, since allocations are counted here
    // and the answers are not checked.
    HalSim::queueReply(Orvex::identifierBase(api) + static_cast<std::uint32_t>(operation.device),
                       {0, 8, {1, 2, 3, 4, 0, 0, 0, 0}});
  }
}

// Counts only inside the operation: queuing the replies allocates in the
// simulated platform and is left out.
void count(benchmark::State& state, const Operation& operation) {
  // The replies are queued anew for each call rather than once for the run, so that a query does
  // not find its reply already used up by the call before.
  Counting::countEachCall(
      state, [&] { queueReplies(operation); }, operation.call);
}

// Passed by main to Summary::run. It walks the same table that main registers from, so a new row
// needs no change here.
void summarise(const Summary::Recorder& runs) {
  std::vector<Summary::Row> rows;
  for (const Operation& operation : operations) {
    const bool text = operation.kind == Kind::Text;
    // The expected number and its label are chosen by the same test and must agree:
    // getSerialNumber gets 1 and "1 (the text)", getID gets 0 and "0".
    Counting::addRow(rows, runs, operation.name, text ? 1 : 0, text ? "1 (the text)" : "0");
  }
  Summary::print("Heap allocations per call on the calling thread", rows);
}

// The simulated platform sets up what it keeps (its callback lists) on its
// first send and receive: the platform's allocations, not the driver's, so
// made before anything is counted. The driver's own first calls still count.
void startPlatform() {
  std::uint8_t area[Platform::kFrameBytes] = {};
  Platform::sendFrame(Platform::kBus, 0, area);
  // Nothing has been queued yet and the result is ignored; the call is made only for the setup it
  // triggers.
  Platform::receiveFrame(Platform::kBus, 0, area);
}

}  // namespace

int main(int argc, char** argv) {
  // Checked before anything else, because a counter that missed allocations would report 0, which
  // is just what most rows expect.
  if (!Counting::countingWorks()) return 1;
  startPlatform();
  // Opened before the benchmarks run and kept open throughout, since every row uses these same
  // controllers.
  const Controllers::Handles handles = Controllers::openOneOfEach();
  quad = handles.quad;
  small = handles.small;
  // Stored once, unlike the queued replies: the four-channel encoder rows list no replies. The API
  // number is encoderPeriodic0 + 1 for channel 1.
  HalSim::setLatestFrame(quad, static_cast<std::int32_t>(Api::encoderPeriodic0) + kMotor,
                         {16, 39, 0, 0, 0, 0, 0, 0});
  for (const Operation& operation : operations) {
    // The library keeps its own copy of the row and passes it to count on each run. A command runs
    // 1000 times, a four-channel query that waits for replies 20 times and a single-channel one 5
    // times.
    benchmark::RegisterBenchmark(operation.name, count, operation)->Iterations(operation.calls);
  }
  return Summary::run(argc, argv, summarise);
}

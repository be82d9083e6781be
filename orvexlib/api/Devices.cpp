// Opening and closing devices.

#include "orvex/OrvexLib.h"
#include "orvexlib/link/Clock.h"
#include "orvexlib/link/PlatformPort.h"
#include "orvexlib/thread/BusThread.h"

namespace OrvexLib {
namespace {

constexpr int kBoardPorts = 2;
// A reference voltage outside this range is no converter's: a slip of the
// unit or a garbage value, refused rather than turned into huge volts.
constexpr double kLowestReference = 0.1;
constexpr double kHighestReference = 10.0;

void prepare(Slot& slot, double referenceVolts) {
  for (Cell& cell : slot.cells) cell.reset();
  for (auto& factor : slot.distancePerTick) factor.store(1.0, std::memory_order_relaxed);
  for (auto& priority : slot.priority) priority.store(Priority::Normal, std::memory_order_relaxed);
  slot.referenceVolts.store(referenceVolts, std::memory_order_relaxed);
  slot.health.reset();
  slot.commandFailures.store(0, std::memory_order_relaxed);
  slot.commandStatus.store(0, std::memory_order_relaxed);
}

// The status of a thread's start: the platform's where its notifier failed.
OrvexLib_Status statusOf(BusThread::Started started, std::int32_t platformStatus) {
  switch (started) {
    case BusThread::Started::Running: return ORVEXLIB_OK;
    case BusThread::Started::NoThread:
      return platformStatus != 0 ? platformStatus : ORVEXLIB_ERROR_THREAD;
    case BusThread::Started::PriorityRefused: return ORVEXLIB_ERROR_PRIORITY;
    case BusThread::Started::Forked: return ORVEXLIB_ERROR_FORKED;
  }
  return ORVEXLIB_ERROR_THREAD;
}

// Gives the slot its handle, which makes the device the caller's: a
// controller's once it is in its engine, a board's before its engine takes
// it, since the board engine keeps a board only while its slot holds the
// board's handle.
OrvexLib_Handle publish(int index, Slot& slot) {
  const std::int32_t opened = newHandle(index);
  slot.handle.store(opened, std::memory_order_release);
  return opened;
}

// Whether a controller of another model is open at the device number: the
// two would answer each other's requests.
bool numberInUse(Kind kind, std::int32_t number) {
  for (const Orvex::ModelRow& row : Orvex::kModels) {
    const Kind other = kindOf(row.model);
    if (other != kind && slotAt(slotIndex(other, number)).handle.load() != 0) return true;
  }
  return false;
}

OrvexLib_Status openModel(Kind kind, std::int32_t number, OrvexLib_Handle* handle) {
  if (handle == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  if (!rowOf(kind).deviceNumbers.holds(number)) return ORVEXLIB_ERROR_DEVICE_NUMBER;
  std::lock_guard lock(BusThread::lifecycle());
  if (BusThread::forked()) return ORVEXLIB_ERROR_FORKED;
  if (slotAt(slotIndex(kind, number)).handle.load() != 0) return ORVEXLIB_ERROR_ALREADY_OPEN;
  if (numberInUse(kind, number)) return ORVEXLIB_ERROR_NUMBER_IN_USE;
  std::int32_t status = 0;
  const std::int32_t canHandle = openController(number, status);
  if (status < 0) return status;
  const BusThread::Started started = BusThread::startBus(status);
  if (started != BusThread::Started::Running) {
    releaseController(canHandle);
    return statusOf(started, status);
  }
  const int index = slotIndex(kind, number);
  Slot& slot = slotAt(index);
  prepare(slot, 0.0);
  {
    std::lock_guard engine(BusThread::engineLock());
    BusThread::engine().add(index, canHandle, platformMicros());
  }
  *handle = publish(index, slot);
  BusThread::wakeBus();
  return ORVEXLIB_OK;
}

// Closes a controller: out of the engine, its CAN handle released; the
// last one ends the bus thread.
void closeController(int index) {
  std::int32_t canHandle = 0;
  bool empty = false;
  {
    std::lock_guard engine(BusThread::engineLock());
    for (const Schedule& device : BusThread::engine().devices()) {
      if (device.index == index) canHandle = device.canHandle;
    }
    BusThread::engine().remove(index);
    empty = BusThread::engine().empty();
  }
  releaseController(canHandle);
  if (empty) BusThread::stopBus();
}

// Closes a board: its slot is closed already, so the board thread drops it
// at its next step; the last one ends the board thread (or leaves it to end
// by itself, should it be stuck in a transfer that does not return).
void closeBoard(int index) {
  closeBoardPort(numberOf(index));
  bool empty = true;
  for (int port = 0; port < kBoardPorts; ++port) {
    empty = empty && slotAt(slotIndex(Kind::Board, port)).handle.load() == 0;
  }
  if (empty) {
    BusThread::stopBoards();
  } else {
    BusThread::wakeBoards();
  }
}

}  // namespace
}  // namespace OrvexLib

using namespace OrvexLib;

extern "C" OrvexLib_Status OrvexLib_openQuad(int32_t deviceNumber, OrvexLib_Handle* handle) {
  return openModel(Kind::Quad, deviceNumber, handle);
}

extern "C" OrvexLib_Status OrvexLib_openSmall(int32_t deviceNumber, OrvexLib_Handle* handle) {
  return openModel(Kind::Small, deviceNumber, handle);
}

extern "C" OrvexLib_Status OrvexLib_openBoard(int32_t port, double referenceVolts,
                                              OrvexLib_Handle* handle) {
  if (handle == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  if (port < 0 || port >= kBoardPorts || !(referenceVolts >= kLowestReference) ||
      !(referenceVolts <= kHighestReference)) {
    return ORVEXLIB_ERROR_BOARD;
  }
  std::lock_guard lock(BusThread::lifecycle());
  if (BusThread::forked()) return ORVEXLIB_ERROR_FORKED;
  const int index = slotIndex(Kind::Board, port);
  if (slotAt(index).handle.load() != 0) return ORVEXLIB_ERROR_ALREADY_OPEN;
  std::int32_t status = openBoardPort(port);
  if (status < 0) return status;
  const BusThread::Started started = BusThread::startBoards(status);
  if (started != BusThread::Started::Running) {
    closeBoardPort(port);
    return statusOf(started, status);
  }
  Slot& slot = slotAt(index);
  prepare(slot, referenceVolts);
  *handle = publish(index, slot);
  BusThread::boards().add(index, *handle, platformMicros());
  BusThread::wakeBoards();
  return ORVEXLIB_OK;
}

extern "C" OrvexLib_Status OrvexLib_close(OrvexLib_Handle handle) {
  std::lock_guard lock(BusThread::lifecycle());
  Slot* slot = find(handle);
  if (slot == nullptr) return ORVEXLIB_ERROR_HANDLE;
  // The parent's threads and locks are not this process's to stop.
  if (BusThread::forked()) return ORVEXLIB_ERROR_FORKED;
  const int index = indexOf(handle);
  slot->handle.store(0, std::memory_order_release);
  forgetHandle(handle);
  if (!isController(kindOf(index))) {
    closeBoard(index);
  } else {
    closeController(index);
  }
  // Waits of the device end.
  BusThread::updates().notify();
  return ORVEXLIB_OK;
}

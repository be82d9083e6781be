// Opening and closing devices.
#include <cmath>

#include "orvex/OrvexLib.h"
#include "orvexlib/link/PlatformPort.h"
#include "orvexlib/thread/BusThread.h"

namespace OrvexLib {
namespace {

// Controller numbers run from 1 to 63; 0 is refused here although the platform's range includes
// it.
constexpr int kLowestNumber = 1;
constexpr int kHighestNumber = 63;
constexpr int kBoardPorts = 2;

// Clears what an earlier device in the same slot left behind. The factor of 1.0 makes distance
// equal to ticks until setDistancePerTick is called, and a device counts as answering from the
// start.
void prepare(Slot& slot, double referenceVolts) {
  for (Cell& cell : slot.cells) cell.reset();
  for (auto& factor : slot.distancePerTick) factor.store(1.0, std::memory_order_relaxed);
  slot.referenceVolts.store(referenceVolts, std::memory_order_relaxed);
  slot.answering.store(true, std::memory_order_relaxed);
}

// Opens the slot's device once the checks passed; call with lifecycle held.
OrvexLib_Status open(int index, std::int32_t canHandle, double referenceVolts,
                     OrvexLib_Handle* handle) {
  Slot& slot = slotAt(index);
  prepare(slot, referenceVolts);
  const std::int32_t opened = newHandle(index);
  {
    // The engine's device list is touched only under this lock. The scope ends before the wake-up,
    // so the woken thread does not find the lock held here.
    std::lock_guard lock(BusThread::engineLock());
    BusThread::engine().add(index, canHandle, steadyMicros());
  }
  // Stored last and with release order: a thread that sees the new handle through an acquire load
  // also sees the prepared slot.
  slot.handle.store(opened, std::memory_order_release);
  BusThread::wake();
  *handle = opened;
  return ORVEXLIB_OK;
}

OrvexLib_Status openModel(Kind kind, std::int32_t number, OrvexLib_Handle* handle) {
  if (handle == nullptr) return ORVEXLIB_ERROR_ARGUMENT;
  if (number < kLowestNumber || number > kHighestNumber) return ORVEXLIB_ERROR_DEVICE_NUMBER;
  const Kind other = kind == Kind::Quad ? Kind::Small : Kind::Quad;
  // Held from the checks to the end of open, so two threads cannot both find the same number free.
  std::lock_guard lock(BusThread::lifecycle());
  if (slotAt(slotIndex(kind, number)).handle.load() != 0) return ORVEXLIB_ERROR_ALREADY_OPEN;
  // The two controller models share one set of numbers. With Quad 5 open, openQuad(5) gives
  // ALREADY_OPEN and openSmall(5) gives NUMBER_IN_USE.
  if (slotAt(slotIndex(other, number)).handle.load() != 0) return ORVEXLIB_ERROR_NUMBER_IN_USE;
  // Started before the controller is opened, so a failure here leaves no CAN handle to release.
  if (!BusThread::start()) return ORVEXLIB_ERROR_THREAD;
  return open(slotIndex(kind, number), openController(number), 0.0, handle);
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
  // The reference must be finite and above zero because the volts reading is scaled by it.
  if (port < 0 || port >= kBoardPorts || !std::isfinite(referenceVolts) || !(referenceVolts > 0.0)) {
    return ORVEXLIB_ERROR_BOARD;
  }
  std::lock_guard lock(BusThread::lifecycle());
  if (slotAt(slotIndex(Kind::Board, port)).handle.load() != 0) return ORVEXLIB_ERROR_ALREADY_OPEN;
  if (!BusThread::start()) return ORVEXLIB_ERROR_THREAD;
  openBoardPort(port);
  // A board has no CAN handle, so 0 stands in; close goes by the kind and does not release it.
  return open(slotIndex(Kind::Board, port), 0, referenceVolts, handle);
}

extern "C" OrvexLib_Status OrvexLib_close(OrvexLib_Handle handle) {
  std::lock_guard lock(BusThread::lifecycle());
  Slot* slot = find(handle);
  if (slot == nullptr) return ORVEXLIB_ERROR_HANDLE;
  const int index = indexOf(handle);
  std::int32_t canHandle = 0;
  bool empty = false;
  // Cleared before the rest is taken down, so a reading under way on another thread can notice
  // when it checks the handle again after its copy.
  slot->handle.store(0, std::memory_order_release);
  {
    std::lock_guard engine(BusThread::engineLock());
    // The CAN handle is kept only in the engine's schedule, so it must be fetched before remove
    // drops the entry.
    for (const Schedule& device : BusThread::engine().devices()) {
      if (device.index == index) canHandle = device.canHandle;
    }
    BusThread::engine().remove(index);
    empty = BusThread::engine().empty();
  }
  if (kindOf(index) == Kind::Board) {
    closeBoardPort(numberOf(index));
  } else {
    // Released only after the engine has dropped the device, so no schedule entry still holds this
    // handle.
    releaseController(canHandle);
  }
  // Waits of the device end.
  BusThread::updates().notify();
  // The lifecycle lock is still held, so no open can add a device between the emptiness check and
  // the stop.
  if (empty) BusThread::stop();
  return ORVEXLIB_OK;
}

// The platform's I2C simulation callbacks, as WPILib's desktop platform keeps
// them: per port (0 and 1), the Initialized value callbacks (told when the
// port opens or closes), and the Read and Write callbacks every transfer
// runs, without the device address. Other ports have no callbacks.
#include "standin/platform/I2cCallbacks.h"

#include <array>
#include <atomic>

#include "platform/HalSimShared.h"
#include "standin/platform/Callbacks.h"
#include "standin/control/Export.h"

namespace HalSim::detail {
namespace {

// Open state and callbacks of one port. The flag is atomic because the functions here read and
// swap it without taking a lock of their own.
struct Port {
  Registry<HAL_NotifyCallback> initializedCallbacks;
  Registry<HAL_BufferCallback> readCallbacks;
  Registry<HAL_ConstBufferCallback> writeCallbacks;
  std::atomic<bool> initialized{false};
};

// Gives null for an index other than 0 or 1, so callers test the pointer before using it. The
// array is built on the first call and never freed, so a Port pointer stays good until the process
// ends.
Port* portAt(std::int32_t index) {
  static auto* const ports = new std::array<Port, kI2cPorts>;
  return isI2cPort(index) ? &(*ports)[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void setI2cInitialized(std::int32_t index, bool initialized) {
  Port* port = portAt(index);
  // The exchange stores the new value and returns the old one in a single step, so when two
  // threads open a port at once only one of them tells the callbacks. Opening port 0 twice
  // notifies once: the second exchange returns true, equal to the argument.
  if (port == nullptr || port->initialized.exchange(initialized) == initialized) return;
  const HAL_Value value = booleanValue(initialized);
  port->initializedCallbacks.each(
      [&](HAL_NotifyCallback callback, void* param) { callback("Initialized", param, &value); });
}

void runI2cWrite(std::int32_t index, const std::uint8_t* bytes, std::int32_t count) {
  Port* port = portAt(index);
  // A negative count stops here, before the cast to unsigned would turn -1 into a huge length. A
  // count of 0 still runs the callbacks.
  if (port == nullptr || count < 0 || !port->writeCallbacks.any()) return;
  port->writeCallbacks.each([&](HAL_ConstBufferCallback callback, void* param) {
    callback("Write", param, bytes, static_cast<unsigned int>(count));
  });
}

void runI2cRead(std::int32_t index, std::uint8_t* buffer, std::int32_t count) {
  Port* port = portAt(index);
  if (port == nullptr || count < 0 || !port->readCallbacks.any()) return;
  // The callbacks share one buffer, so a later one can overwrite what an earlier one wrote. With
  // none registered the buffer keeps the caller's bytes, and HAL_ReadI2C still returns 0.
  port->readCallbacks.each([&](HAL_BufferCallback callback, void* param) {
    callback("Read", param, buffer, static_cast<unsigned int>(count));
  });
}

}  // namespace HalSim::detail

namespace detail = HalSim::detail;

HAL_EXPORT int32_t HALSIM_RegisterI2CInitializedCallback(int32_t index, HAL_NotifyCallback callback,
                                                         void* param, HAL_Bool initialNotify) {
  detail::Port* port = detail::portAt(index);
  if (port == nullptr) return -1;
  const int32_t uid = port->initializedCallbacks.add(callback, param);
  // The immediate call reports the current flag, open or closed, on the registering thread and
  // before the uid is returned, so the callback cannot rely on knowing its uid yet.
  if (uid > 0 && initialNotify) {
    const HAL_Value value = detail::booleanValue(port->initialized.load());
    callback("Initialized", param, &value);
  }
  return uid;
}

HAL_EXPORT void HALSIM_CancelI2CInitializedCallback(int32_t index, int32_t uid) {
  if (detail::Port* port = detail::portAt(index)) port->initializedCallbacks.cancel(uid);
}

HAL_EXPORT HAL_Bool HALSIM_GetI2CInitialized(int32_t index) {
  const detail::Port* port = detail::portAt(index);
  // A port out of range reads as 0, the same as a closed one.
  return port != nullptr && port->initialized.load() ? 1 : 0;
}

HAL_EXPORT int32_t HALSIM_RegisterI2CReadCallback(int32_t index, HAL_BufferCallback callback,
                                                  void* param) {
  detail::Port* port = detail::portAt(index);
  return port == nullptr ? -1 : port->readCallbacks.add(callback, param);
}

HAL_EXPORT void HALSIM_CancelI2CReadCallback(int32_t index, int32_t uid) {
  if (detail::Port* port = detail::portAt(index)) port->readCallbacks.cancel(uid);
}

HAL_EXPORT int32_t HALSIM_RegisterI2CWriteCallback(int32_t index, HAL_ConstBufferCallback callback,
                                                   void* param) {
  detail::Port* port = detail::portAt(index);
  // -1 means there is no such port.
  return port == nullptr ? -1 : port->writeCallbacks.add(callback, param);
}

HAL_EXPORT void HALSIM_CancelI2CWriteCallback(int32_t index, int32_t uid) {
  if (detail::Port* port = detail::portAt(index)) port->writeCallbacks.cancel(uid);
}

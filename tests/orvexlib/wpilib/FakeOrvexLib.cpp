// The fake's C functions: the ones the C++ classes and the layer call.
#include "FakeOrvexLib.h"

namespace {

// Answers the device API's C functions from the fake's vectors, with no bus and no threads. A
// handle is a device's position in the vector plus one, and the functions that take a handle turn
// it back into a device here. Closing only clears a flag: the entry stays, so later handles keep
// their meaning and a closed one finds nothing. Accepted commands are recorded for the tests to
// inspect, while readings and health come back as the tests set them. The pointer returned holds
// only until the next open, which may move the vector's elements.
fake::Device* find(OrvexLib_Handle handle) {
  if (handle < 1 || static_cast<std::size_t>(handle) > fake::devices.size()) return nullptr;
  fake::Device& device = fake::devices[static_cast<std::size_t>(handle - 1)];
  return device.open ? &device : nullptr;
}

OrvexLib_Status open(bool quad, std::int32_t number, OrvexLib_Handle* handle) {
  if (number < 1 || number > 63) return ORVEXLIB_ERROR_DEVICE_NUMBER;
  // Added before the handle is taken from the size, so the first device gets 1 and 0 never names
  // one.
  fake::devices.push_back({quad, true, {}, {}});
  *handle = static_cast<OrvexLib_Handle>(fake::devices.size());
  return ORVEXLIB_OK;
}

OrvexLib_Status command(OrvexLib_Handle handle, const char* what, std::int32_t channel, double value) {
  const fake::Device* device = find(handle);
  if (device == nullptr) return ORVEXLIB_ERROR_HANDLE;
  // Checked before recording, so a refused command leaves no trace in the list.
  if (channel < 0 || channel >= (device->quad ? 4 : 1)) return ORVEXLIB_ERROR_CHANNEL;
  fake::commands.push_back({handle, what, channel, value});
  return ORVEXLIB_OK;
}

// Which readings a model has, and of how many indices.
int indices(bool quad, std::int32_t reading) {
  // Zero means the model lacks the reading altogether.
  switch (reading) {
    case ORVEXLIB_READING_CURRENT_AMPS:
    case ORVEXLIB_READING_ENCODER_TICKS:
    case ORVEXLIB_READING_ENCODER_DISTANCE: return quad ? 4 : 1;
    case ORVEXLIB_READING_SPEED_RPM: return quad ? 4 : 0;
    case ORVEXLIB_READING_TEMPERATURE_CELSIUS: return quad ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

extern "C" {

const char* OrvexLib_statusText(OrvexLib_Status status) { return status == ORVEXLIB_OK ? "ok" : "failed"; }

OrvexLib_Status OrvexLib_openQuad(std::int32_t number, OrvexLib_Handle* handle) { return open(true, number, handle); }
OrvexLib_Status OrvexLib_openSmall(std::int32_t number, OrvexLib_Handle* handle) { return open(false, number, handle); }

OrvexLib_Status OrvexLib_close(OrvexLib_Handle handle) {
  fake::Device* device = find(handle);
  if (device == nullptr) return ORVEXLIB_ERROR_HANDLE;
  // A second close of the same handle fails in find, so a device is recorded as closed at most
  // once.
  fake::commands.push_back({handle, "close", 0, 0.0});
  device->open = false;
  return ORVEXLIB_OK;
}

OrvexLib_Status OrvexLib_setSpeed(OrvexLib_Handle handle, std::int32_t channel, double speed) {
  return command(handle, "speed", channel, speed);
}
OrvexLib_Status OrvexLib_disable(OrvexLib_Handle handle, std::int32_t channel) {
  return command(handle, "disable", channel, 0.0);
}
OrvexLib_Status OrvexLib_resetEncoder(OrvexLib_Handle handle, std::int32_t channel) {
  return command(handle, "reset", channel, 0.0);
}
OrvexLib_Status OrvexLib_setDistancePerTick(OrvexLib_Handle handle, std::int32_t channel, double factor) {
  return command(handle, "distancePerTick", channel, factor);
}

OrvexLib_Status OrvexLib_read(OrvexLib_Handle handle, std::int32_t reading, std::int32_t index,
                              OrvexLib_Sample* sample) {
  const fake::Device* device = find(handle);
  if (device == nullptr) return ORVEXLIB_ERROR_HANDLE;
  const int count = indices(device->quad, reading);
  // Tested before the index, or a reading the model lacks would be reported as a wrong channel.
  if (count == 0) return ORVEXLIB_ERROR_READING;
  if (index < 0 || index >= count) return ORVEXLIB_ERROR_CHANNEL;
  // Looked up with find so that reading does not create an entry; a reading not set yet gives a
  // zeroed sample.
  const auto found = device->samples.find({reading, index});
  *sample = found == device->samples.end() ? OrvexLib_Sample{} : found->second;
  return ORVEXLIB_OK;
}

OrvexLib_Status OrvexLib_health(OrvexLib_Handle handle, OrvexLib_Health* health) {
  const fake::Device* device = find(handle);
  if (device == nullptr) return ORVEXLIB_ERROR_HANDLE;
  *health = device->health;
  return ORVEXLIB_OK;
}

std::int64_t OrvexLib_nowMicros(void) { return fake::nowMicros; }

}  // extern "C"

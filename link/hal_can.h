// The platform's CAN and system-state services, as this library calls them.
//
// These are provided by the platform library libwpiHal.so (libwpiHald.so in
// debug builds): the robot's own on the controller, the simulated one (sim/)
// on a desktop. The driver only
// declares them, so the same binary loads against either.
#pragma once

#include <cstdint>

extern "C" {

// Opens a CAN device of the given manufacturer, device number (0-63) and
// device type. Returns the handle that later calls pass back. *status is
// written by the platform; this library never examines it.
std::int32_t HAL_InitializeCAN(std::int32_t manufacturer, std::int32_t deviceId,
                               std::int32_t deviceType, std::int32_t* status);

// Releases a handle returned by HAL_InitializeCAN.
void HAL_CleanCAN(std::int32_t handle);

// Sends one frame with a 29-bit identifier. periodMs 0 sends it once.
void HAL_CAN_SendMessage(std::uint32_t messageID, const std::uint8_t* data,
                         std::uint8_t dataSize, std::int32_t periodMs,
                         std::int32_t* status);

// Reads the newest received frame whose identifier matches *messageID under
// messageIDMask. *status -44087 (no such frame) and -1154 (timed out) report
// that no frame came; a negative status is an error; otherwise *dataSize and
// data hold the frame (data is an 8-byte area).
void HAL_CAN_ReceiveMessage(std::uint32_t* messageID, std::uint32_t messageIDMask,
                            std::uint8_t* data, std::uint8_t* dataSize,
                            std::uint32_t* timeStamp, std::int32_t* status);

// Copies the latest periodic frame of the handle's device with the given API
// number into data (8 bytes). Leaves data unchanged when none has arrived.
void HAL_ReadCANPacketLatest(std::int32_t handle, std::int32_t apiId, std::uint8_t* data,
                             std::int32_t* length, std::uint64_t* receivedTimestamp,
                             std::int32_t* status);

// Non-zero while the robot system is enabled.
std::int32_t HAL_GetSystemActive(std::int32_t* status);

}  // extern "C"

/*
 * Passes a vibration to the device only while the stored permission is 1 and no realtime room is
 * joined; cancelling skips both checks.
 */
#include "game/vehicle/vibration_system.h"
#include "game/online/net/relay_client.h"

#include "game/data/database.h"
#include "platform/device/device.h"

namespace zt {

bool VibrationSystem::InRealtimeRoom() { return RelayClient::InRoom(); }

void VibrationSystem::Vibrate(long milliseconds) {
  if (Database::Instance().VibrationPermission() != 1 || InRealtimeRoom()) return;
  Device::Vibrate(static_cast<int>(milliseconds));
}

void VibrationSystem::Cancel() { Device::Vibrate(0); }

}  // namespace zt

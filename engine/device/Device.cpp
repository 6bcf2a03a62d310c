/*
 * Counts vibration requests in the current DeviceModule and logs each one; without a module they
 * are only logged and the count reads 0.
 */
#include "engine/device/Device.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceModule.h"

namespace engine {

void Device::Vibrate() {
  if (DeviceModule* m = DeviceModule::Current()) ++m->Vibrations();
  Log::Info("vibrate (this device has no vibration motor)");
}

int Device::VibrationCount() {
  DeviceModule* m = DeviceModule::Current();
  return m ? m->Vibrations() : 0;
}

}  // namespace engine

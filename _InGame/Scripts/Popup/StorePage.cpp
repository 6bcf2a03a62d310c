/*
 * Reads the store address from the settings and hands it to the device; an empty setting is logged
 * and returns false.
 */
#include "_InGame/Scripts/Popup/StorePage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/device/Application.h"

using namespace engine;

bool StorePage::Open() {
  const std::string url = Settings::GetString("store.url");
  if (url.empty()) {
    Log::Error("StorePage: no \"store.url\" setting; the store page is not opened");
    return false;
  }
  return Application::OpenURL(url);
}

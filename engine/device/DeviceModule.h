// The device module: screen facts from a pluggable display source (the window's display
// in windowed runs, the settings in headless ones), the vibration record and the
// web-page launcher (none in headless runs, which only record).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Module.h"
#include "engine/device/DisplayInfo.h"
#include "engine/device/UrlLauncher.h"

namespace engine {

class RenderModule;
struct HostOptions;

class DeviceModule : public Module {
 public:
  explicit DeviceModule(std::unique_ptr<UrlLauncher> launcher);
  // Windowed runs with a window read its display and open pages in the browser;
  // headless runs keep the phone of the settings and only record.
  static std::unique_ptr<DeviceModule> Create(const HostOptions& options, RenderModule* render);
  ~DeviceModule() override;
  const char* Name() const override { return "device"; }

  // The module of the current runtime, or null.
  static DeviceModule* Current();

  DisplayInfo Display() const { return display_->Read(); }
  // A window back end replaces the settings-driven source with the real display.
  void SetDisplaySource(std::unique_ptr<DisplaySource> source);

  UrlLauncher* Launcher() const { return launcher_.get(); }
  std::vector<std::string>& OpenedUrls() { return openedUrls_; }
  int& Vibrations() { return vibrations_; }

 private:
  std::unique_ptr<DisplaySource> display_;
  std::unique_ptr<UrlLauncher> launcher_;
  std::vector<std::string> openedUrls_;
  int vibrations_ = 0;
};

}  // namespace engine

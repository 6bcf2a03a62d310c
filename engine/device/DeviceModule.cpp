/*
 * Builds the device module and chooses where its screen facts come from. The constructor installs
 * the settings-driven source, and Create replaces it only in a windowed run whose render module
 * has a window. Display() therefore has a source from the start and asks it afresh on each call.
 */
#include "engine/device/DeviceModule.h"

#include "engine/core/HostOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/device/WindowDisplaySource.h"
#include "engine/render/RenderModule.h"

namespace engine {

DeviceModule* DeviceModule::Current() { return Runtime::CurrentModule<DeviceModule>(); }

std::unique_ptr<DeviceModule> DeviceModule::Create(const HostOptions& o, RenderModule* render) {
  // A null launcher is how Application::OpenURL knows to record an address without opening it.
  auto m = std::make_unique<DeviceModule>(o.runtime.headless ? nullptr : UrlLauncher::System());
  // A window knows the real display; headless runs keep the phone the settings describe.
  if (!o.runtime.headless && render && render->HasWindow()) {
    m->SetDisplaySource(std::make_unique<WindowDisplaySource>());
    DisplayInfo d = m->Display();
    Log::Info("display: {} x {} pixels, {}, {:.2f} Hz", d.width, d.height,
              d.dpi > 0 ? fmt::format("{:.0f} dpi", d.dpi) : std::string("density unknown"), d.refreshRate.Value());
  }
  return m;
}

namespace {

const SettingsDeclaration kSettings{{"screen.width", SettingType::Number},
                                    {"screen.height", SettingType::Number},
                                    {"screen.dpi", SettingType::Number},
                                    {"screen.refreshNumerator", SettingType::Number},
                                    {"screen.refreshDenominator", SettingType::Number}};

// The phone the game is made for, unless the settings describe another screen.
class SettingsDisplaySource final : public DisplaySource {
 public:
  DisplayInfo Read() const override {
    DisplayInfo d;
    // The fallbacks come from a fresh DisplayInfo, so the default phone is described in one place
    // only.
    d.width = Settings::GetInt("screen.width", d.width);
    d.height = Settings::GetInt("screen.height", d.height);
    d.dpi = static_cast<float>(Settings::GetNumber("screen.dpi", d.dpi));
    int num = Settings::GetInt("screen.refreshNumerator", 60);
    int den = Settings::GetInt("screen.refreshDenominator", 1);
    // Both parts must be positive before the cast, since -1 would turn into 4294967295. Otherwise
    // the 60 / 1 of RefreshRate stays.
    if (num > 0 && den > 0) d.refreshRate = {static_cast<uint32_t>(num), static_cast<uint32_t>(den)};
    return d;
  }
};

}  // namespace

DeviceModule::DeviceModule(std::unique_ptr<UrlLauncher> launcher)
    : display_(std::make_unique<SettingsDisplaySource>()), launcher_(std::move(launcher)) {}

DeviceModule::~DeviceModule() {}

void DeviceModule::SetDisplaySource(std::unique_ptr<DisplaySource> source) {
  // A null source is ignored because Display() dereferences display_ without a check.
  if (source) display_ = std::move(source);
}

}  // namespace engine

#include "_InGame/Scripts/Manager/GameManager.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceModule.h"
#include "engine/device/Screen.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(GameManager, Behaviour);
void GameManager::Reflect(FieldBuilder<GameManager>& f) {
  f.Field("adsInitController", &GameManager::adsInitController)
      .Field("adsConsentController", &GameManager::adsConsentController)
      .Field("bgIphone", &GameManager::bgIphone)
      .Field("bgTablet", &GameManager::bgTablet)
      .Field("typeDevice", &GameManager::typeDevice)
      .Field("inGameDebugWindow", &GameManager::inGameDebugWindow)
      .Field("inGameDebugPopup", &GameManager::inGameDebugPopup);
}
FL_METHOD(GameManager, OpenDebug);

namespace {

constexpr float kTabletInches = 7.0f;

const SettingsDeclaration kSettings{{"platform.mobile", SettingType::Bool}};

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t dot = text.find('.');
    parts.push_back(text.substr(0, dot));
    if (dot == std::string_view::npos) return parts;
    text.remove_prefix(dot + 1);
  }
}

// A decimal integer with blanks around and an optional sign; none for anything else.
std::optional<long long> Number(std::string_view s) {
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

void Show(Image* image, bool shown) {
  if (image) image->GetGameObject()->SetActive(shown);
}

}  // namespace

void GameManager::Awake() {
  CheckDeviceType();
  DontDestroyOnLoad(GetGameObject());
  if (!_instance) {
    _instance = this;
  } else if (_instance.Get() != this) {
    // A copy from a later load of the first scene goes at once; the steps below still
    // run on memory the engine keeps until this callback returns.
    DestroyImmediate(GetGameObject());
  }
  const RefreshRate rate = Screen::CurrentRefreshRate();
  const int hertz = rate.denominator ? static_cast<int>(rate.numerator / rate.denominator) : 0;
  Log::Info("Screen Refresh Rate: {}", hertz);
  // 0 (a display that reports no rate) leaves the platform's own pace.
  Application::SetTargetFrameRate(hertz);
}

bool GameManager::IsMobilePlatform() { return Settings::GetBool("platform.mobile", true); }

void GameManager::Start() { currentVersionApp = Application::Version(); }

std::optional<float> GameManager::DiagonalInches(int width, int height, float dpi) {
  if (width <= 0 || height <= 0 || !(dpi > 0.0f) || !std::isfinite(dpi)) return std::nullopt;
  // The diagonal in pixels first: a screen of exactly 7 inches stays exactly 7 instead
  // of landing a rounding step below it.
  const double pixels = std::sqrt(double(width) * width + double(height) * height);
  return static_cast<float>(pixels / dpi);
}

void GameManager::CheckDeviceType() {
  std::optional<float> inches;
  if (!DeviceModule::Current()) {
    Log::Warning("GameManager: no display is known; the device is taken for a tablet");
  } else if (!(inches = DiagonalInches(Screen::Width(), Screen::Height(), Screen::Dpi()))) {
    // Many displays report no density; that is no fault to warn about.
    Log::Info("GameManager: the screen reports {} x {} pixels at {} dpi, no physical size; taken for a tablet",
              Screen::Width(), Screen::Height(), Screen::Dpi());
  }
  const bool phone = inches && *inches < kTabletInches;
  typeDevice = phone ? TypeDevice::Phone : TypeDevice::Tablet;
  Show(bgIphone.Get(), phone);
  Show(bgTablet.Get(), !phone);
}

void GameManager::OpenDebug() {
  if (countClickDebug++ == 9) ActionOpenDebug();
}

void GameManager::ActionOpenDebug() {
  if (inGameDebugWindow) inGameDebugWindow->SetActive(true);
  if (inGameDebugPopup) inGameDebugPopup->SetActive(true);
}

void GameManager::SetNewVersionApp(std::string newVersion) { newVersionApp = std::move(newVersion); }

bool GameManager::IsNewVersion() const { return IsNotOlder(currentVersionApp, newVersionApp); }

bool GameManager::IsNotOlder(const std::string& app, const std::string& announced) {
  const std::vector<std::string_view> mine = Split(app), theirs = Split(announced);
  if (mine.size() != 3 || theirs.size() != 3) return true;
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<long long> a = Number(mine[i]), b = Number(theirs[i]);
    if (!a || !b) {
      // No order between texts that are not numbers: the player is not sent to update.
      Log::Warning("GameManager: version \"{}\" or \"{}\" is not three numbers; no update is offered",
                   app.substr(0, 40), announced.substr(0, 40));
      return true;
    }
    if (*a < *b) return false;
    if (*a > *b) return true;
  }
  return true;
}

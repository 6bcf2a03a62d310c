// The game's device facts, made in the first scene and kept across scene loads: phone or
// tablet by the screen's physical size, the frame rate from the screen's refresh rate,
// the app's version against the newest one the remote switches announce, and the hidden
// in-game log console opened by ten taps on a hidden button.
#pragma once

#include <optional>
#include <string>

#include "_InGame/Scripts/Consent/AdsConsentController.h"
#include "_InGame/Scripts/Consent/AdsInitController.h"
#include "_InGame/Scripts/Manager/TypeDevice.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"

class GameManager : public engine::Behaviour {
  FL_OBJECT(GameManager)
 public:
  // The ads start-up and consent components, which the settings popup reaches through
  // this manager (the privacy options and whether consent applies).
  engine::Ref<AdsInitController> adsInitController;
  engine::Ref<AdsConsentController> adsConsentController;

  // The app's own version, set by the start step.
  std::string currentVersionApp;
  // The newest version (three dot-separated numbers); written by the remote switches,
  // empty until they have been read.
  std::string newVersionApp;
  engine::Ref<engine::Image> bgIphone;
  engine::Ref<engine::Image> bgTablet;
  TypeDevice typeDevice = TypeDevice::Tablet;
  engine::Ref<engine::GameObject> inGameDebugWindow;
  engine::Ref<engine::GameObject> inGameDebugPopup;

  static GameManager* GetInstance() { return _instance.Get(); }

  // Whether this is the shipped phone and tablet build (setting "platform.mobile",
  // default true); false plays the engine-editor case: analytics stays silent.
  static bool IsMobilePlatform();

  // True when the app's version is not older than newVersionApp; also when either text
  // is not three numbers, so a broken announcement never nags the player to update.
  bool IsNewVersion() const;
  void CheckDeviceType();
  // One tap on the hidden debug button; the tenth opens the log console.
  void OpenDebug();
  void ActionOpenDebug();
  void SetNewVersionApp(std::string newVersion);

  // The diagonal in inches of a screen; none for sizes or a density that give no
  // physical size (0, negative, not a number).
  static std::optional<float> DiagonalInches(int width, int height, float dpi);
  // The version comparison itself: true unless `app` is older than `announced`.
  static bool IsNotOlder(const std::string& app, const std::string& announced);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<GameManager> _instance;
  int countClickDebug = 0;
};

/*
 * Draws three on/off switches from the stored settings and flips them on a press. Opening reads
 * the stored strings to choose the pictures; after that, music and sound presses take the current
 * state from the live source volume, and vibration takes it from the picture on screen. Each press
 * writes the stored string and the pictures together, so the next opening shows the same state.
 * Presses are ignored once the popup is closing.
 */
#include "_InGame/Scripts/Popup/PopupSettingHome.h"

#include <string>

#include "_InGame/Scripts/Consent/AdsConsentController.h"
#include "_InGame/Scripts/Consent/AdsInitController.h"
#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "_InGame/Scripts/Popup/StorePage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupSettingHome, PopupBase);
FL_METHOD(PopupSettingHome, ActionClickMusic);
FL_METHOD(PopupSettingHome, ActionClickSound);
FL_METHOD(PopupSettingHome, ActionClickVibration);
FL_METHOD(PopupSettingHome, ActionOpenPrivacySettings);
FL_METHOD(PopupSettingHome, ActionFeedback);
void PopupSettingHome::Reflect(FieldBuilder<PopupSettingHome>& f) {
  f.Field("btnBack", &PopupSettingHome::btnBack)
      .Field("imgMusicON", &PopupSettingHome::imgMusicON)
      .Field("imgMusicOFF", &PopupSettingHome::imgMusicOFF)
      .Field("imgSoundON", &PopupSettingHome::imgSoundON)
      .Field("imgSoundOFF", &PopupSettingHome::imgSoundOFF)
      .Field("imgVibON", &PopupSettingHome::imgVibON)
      .Field("imgVibOFF", &PopupSettingHome::imgVibOFF)
      .Field("btnPrivacySettings", &PopupSettingHome::btnPrivacySettings)
      .Field("btnFeedback", &PopupSettingHome::btnFeedback);
}

namespace {

// Volumes a source gets when it is switched on; off is 0. The handlers' tests, above 0.01 for
// music and above 0.1 for sound, lie between the off and on values.
constexpr float kMusicOn = 0.2f;
constexpr float kSoundOn = 1.0f;

// An empty reference is skipped, so a missing picture does not stop the other one from being set.
void Show(const Ref<GameObject>& object, bool on) {
  if (GameObject* o = object.Get()) o->SetActive(on);
}

// A missing picture counts as off, so a vibration press would then store "true".
bool IsShown(const Ref<GameObject>& object) {
  GameObject* o = object.Get();
  return o && o->ActiveSelf();
}

// Sets one switch's on and off pictures.
void ShowSwitch(const Ref<GameObject>& on, const Ref<GameObject>& off, bool isOn) {
  Show(off, !isOn);
  Show(on, isOn);
}

// Only the exact text "true" means on. A missing key falls back to "true"; any other stored text
// reads as off.
bool StoredOn(const char* key) { return PlayerPrefs::GetString(key, "true") == "true"; }

// The pointer to member lets music and sound share one lookup. Returns null, after logging, when
// the controller or the source is missing, so callers must test the result.
AudioSource* Source(Ref<AudioSource> SoundController::*which) {
  SoundController* sound = SoundController::GetInstance();
  AudioSource* source = sound ? (sound->*which).Get() : nullptr;
  if (!source) Log::Error("PopupSettingHome: no SoundController source; only the stored setting changes");
  return source;
}

}  // namespace

void PopupSettingHome::OnOpen() {
  if (AdsController* ads = AdsController::GetInstance())
    if (NativeAdsObject* native = ads->NativeAdsObject()) native->ShowNativeAds();
  ShowSwitch(imgSoundON, imgSoundOFF, StoredOn("SoundVolume"));
  ShowSwitch(imgMusicON, imgMusicOFF, StoredOn("MusicVolume"));
  ShowSwitch(imgVibON, imgVibOFF, StoredOn("Vibration"));
  if (Button* back = btnBack.Get()) back->interactable = true;
  // The button shows only when consent is known to be required; a missing manager or consent
  // controller hides it.
  if (Button* privacy = btnPrivacySettings.Get()) {
    GameManager* game = GameManager::GetInstance();
    AdsConsentController* consent = game ? game->adsConsentController.Get() : nullptr;
    privacy->GetGameObject()->SetActive(consent && consent->isRequireConsent);
  }
  // The camera mode and the scale-in.
  PopupBase::OnOpen();
}

// At volume 0.2 the switch counts as on: the source drops to 0, "false" is stored and the off
// picture shows. The next press finds 0 and takes all three back.
void PopupSettingHome::ActionClickMusic() {
  if (IsClosing()) return;
  AudioSource* music = Source(&SoundController::musicSource);
  // Without a source the stored value decides, so the switch still works.
  const bool on = music ? music->volume > 0.01f : StoredOn("MusicVolume");
  if (music) music->volume = on ? 0.0f : kMusicOn;
  PlayerPrefs::SetString("MusicVolume", on ? "false" : "true");
  ShowSwitch(imgMusicON, imgMusicOFF, !on);
}

void PopupSettingHome::ActionClickSound() {
  if (IsClosing()) return;
  AudioSource* sfx = Source(&SoundController::sfxSource);
  const bool on = sfx ? sfx->volume > 0.1f : StoredOn("SoundVolume");
  if (sfx) sfx->volume = on ? 0.0f : kSoundOn;
  PlayerPrefs::SetString("SoundVolume", on ? "false" : "true");
  // The click plays only when sound is being switched on, and after the volume has been raised
  // from 0. `on` still holds the state before the press.
  if (!on)
    if (SoundController* sound = SoundController::GetInstance()) sound->PlaySFX("ButtonClick", false);
  ShowSwitch(imgSoundON, imgSoundOFF, !on);
}

// Changes only the stored text and the pictures; there is no source to adjust.
void PopupSettingHome::ActionClickVibration() {
  if (IsClosing()) return;
  const bool on = IsShown(imgVibON);
  PlayerPrefs::SetString("Vibration", on ? "false" : "true");
  ShowSwitch(imgVibON, imgVibOFF, !on);
}

void PopupSettingHome::ActionOpenPrivacySettings() {
  if (IsClosing()) return;
  GameManager* game = GameManager::GetInstance();
  if (AdsInitController* init = game ? game->adsInitController.Get() : nullptr)
    init->OpenPrivacyOptions();
  else
    Log::Error("PopupSettingHome: no AdsInitController; the privacy options cannot be shown");
}

void PopupSettingHome::ActionFeedback() {
  if (IsClosing()) return;
  StorePage::Open();
}

void PopupSettingHome::SetUpClose() {
  if (Button* back = btnBack.Get()) back->interactable = false;
}

// The closing test comes first, so a repeated call does not start the base's close again.
void PopupSettingHome::ActionClose() {
  if (IsClosing()) return;
  SetUpClose();
  PopupBase::ActionClose();
}

// The settings dialog of the home and in-race screens: switches sound effects, music
// and vibration, each stored at once as "true" or "false" ("SoundVolume",
// "MusicVolume", "Vibration"; a missing key is on), and applies the two sound choices
// to SoundController's sources. It offers the privacy options when consent applies to
// the player, and a feedback button that opens the store page.
#pragma once

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "engine/ui/Button.h"

class PopupSettingHome : public PopupBase {
  FL_OBJECT(PopupSettingHome)
 public:
  void ActionClose() override;
  // Makes the back button non-interactable.
  void SetUpClose();
  // The music and sound toggles follow the current volume of their source, not the
  // stored value; the vibration toggle follows its shown picture.
  void ActionClickMusic();
  void ActionClickSound();
  void ActionClickVibration();
  void ActionOpenPrivacySettings();
  void ActionFeedback();

 protected:
  void OnOpen() override;

 private:
  engine::Ref<engine::Button> btnBack;
  engine::Ref<engine::GameObject> imgMusicON;
  engine::Ref<engine::GameObject> imgMusicOFF;
  engine::Ref<engine::GameObject> imgSoundON;
  engine::Ref<engine::GameObject> imgSoundOFF;
  engine::Ref<engine::GameObject> imgVibON;
  engine::Ref<engine::GameObject> imgVibOFF;
  engine::Ref<engine::Button> btnPrivacySettings;
  engine::Ref<engine::Button> btnFeedback;
};

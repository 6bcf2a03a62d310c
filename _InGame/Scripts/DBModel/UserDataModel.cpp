#include "_InGame/Scripts/DBModel/UserDataModel.h"

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

void UserDataModel::InitDataUser() {
  // One write: a second start at the same moment, or a crash halfway, never leaves a
  // store that holds "InitDataUser" without the rest.
  PrefsBatch batch;
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 1);
  PlayerPrefs::SetInt(KesmarsType::Gold, 0);
  // Skins 0 and 1 are owned from the start.
  PlayerPrefs::SetString(KesmarsType::IDSkinCharacterOfPlayer, "0_1");
  PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 0);
  PlayerPrefs::SetString(KesmarsType::InitDataUser, "true");
  PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, 0);
  PlayerPrefs::SetString(KesmarsType::NameUser, "");
  PlayerPrefs::SetInt(KesmarsType::BuffType, 0);
  PlayerPrefs::SetInt(KesmarsType::RateUs, 0);
  PlayerPrefs::Save();
}

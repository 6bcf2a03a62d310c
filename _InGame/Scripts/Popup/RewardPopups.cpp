/*
 * Passes the reward popups' calls on to the ad controller, the tagged gold labels and the saved
 * preferences, with the ad and label steps quietly doing nothing when the instance, object or Text
 * they look for is absent.
 */
#include "_InGame/Scripts/Popup/RewardPopups.h"

#include <string>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace reward_popups {

void ShowNativeAds() {
  if (AdsController* ads = AdsController::GetInstance())
    if (NativeAdsObject* native = ads->NativeAdsObject()) native->ShowNativeAds();
}

void LoadBannerCollap() {
  if (AdsController* ads = AdsController::GetInstance()) ads->LoadBannerCollap();
}

void SetTextGoldLabels(int gold) {
  // Formatted once because each label gets the same string; a tagged object without a Text is
  // passed over.
  const std::string shown = std::to_string(gold);
  for (GameObject* o : GameObject::FindGameObjectsWithTag("TextGold"))
    if (Text* label = o->GetComponent<Text>()) label->text = shown;
}

void SetFirstTextGoldLabel(std::string_view text) {
  if (GameObject* o = GameObject::FindWithTag("TextGold"))
    if (Text* label = o->GetComponent<Text>()) label->text = std::string(text);
}

int StoredGold() { return PlayerPrefs::GetInt(KesmarsType::Gold); }

}  // namespace reward_popups

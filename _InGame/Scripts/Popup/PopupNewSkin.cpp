/*
 * Fills the template's frames with skins the player lacks and reveals No thanks after 5 s. OnOpen
 * draws the offers once and OnReopen leaves the frames untouched. An offer claims the choice
 * through TakeChoice, and every close ends in DestoryObj, which replaces the base step instead of
 * extending it. statusGamePlay is read there, so InitPopupNewSkin has to run before the close
 * ends.
 */
#include "_InGame/Scripts/Popup/PopupNewSkin.h"

#include <algorithm>

#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "_InGame/Scripts/Popup/RewardPopups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"

using namespace engine;

FL_REGISTER(PopupNewSkin, PopupBase);
void PopupNewSkin::Reflect(FieldBuilder<PopupNewSkin>& f) {
  f.Field("buttonNoThanks", &PopupNewSkin::buttonNoThanks)
      .Field("listFrameNewSkinReward", &PopupNewSkin::listFrameNewSkinReward)
      .Field("buttonNothanksMotusController", &PopupNewSkin::buttonNothanksMotusController);
}

void PopupNewSkin::OnOpen() {
  reward_popups::ShowNativeAds();
  reward_popups::LoadBannerCollap();
  if (PopupController* popups = PopupController::GetInstance()) popups->GetMainCameraOnSceneWithScreenSpaceCameraMode();
  if (buttonNoThanks) {
    buttonNoThanks->interactable = true;
    buttonNoThanks->GetTransform()->SetLocalScale(Vector3(0.0f));
  }
  showButtonNoThanksRoutine = StartCoroutine(IEShowButtonNoThanks(5.0f));

  AssetDataManager* data = AssetDataManager::GetInstance();
  SkinAssetData* skins = data ? data->SkinAssetData() : nullptr;
  if (!skins) Log::Error("PopupNewSkin: no skin table; no skin is offered");
  // A missing skin table gives an empty list and so takes the same path as owning every skin: the
  // popup closes at once.
  std::vector<int> ids = skins ? skins->GetListIDSkinNotOwned() : std::vector<int>{};
  // All frames are hidden first, so one that gets no skin below needs no further handling.
  for (const Ref<FrameNewSkinReward>& frame : listFrameNewSkinReward)
    if (frame) frame->GetGameObject()->SetActive(false);
  if (ids.empty()) {
    // Every skin owned: nothing to offer, straight on.
    ActionClose();
    return;
  }
  // A random order: each id drawn a key, sorted by the keys.
  std::vector<std::pair<float, int>> keyed;
  keyed.reserve(ids.size());
  for (int id : ids) keyed.emplace_back(Random::Value(), id);
  // Compares the keys only. Ids 4, 7 and 9 with keys 0.8, 0.1 and 0.5 come out as 7, 9, 4.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Frames beyond the skins left to offer stay hidden.
  const size_t shown = std::min(listFrameNewSkinReward.size(), keyed.size());
  // With three frames and two ids, `shown` is 2 and the third frame stays hidden. An id without a
  // record leaves its own frame hidden; the next id does not move up into it.
  for (size_t i = 0; i < shown; ++i) {
    FrameNewSkinReward* frame = listFrameNewSkinReward[i].Get();
    const SkinData* record = skins->GetSkinDataWithID(keyed[i].second);
    if (!frame || !record) continue;
    frame->GetGameObject()->SetActive(true);
    frame->SetUpFrame(record->spriteSkin.Get(), keyed[i].second);
  }
  if (MotusController* m = motusController.Get()) m->Scale(0, Ease::OutBack);
}

void PopupNewSkin::OnReopen() {
  // The same skins in the same frames; only a No thanks still to come needs its timer again.
  reward_popups::ShowNativeAds();
  ScaleIn();
  // The wait restarts at the full 5 s, however much of it had passed before the hiding.
  if (!noThanksRevealed) showButtonNoThanksRoutine = StartCoroutine(IEShowButtonNoThanks(5.0f));
}

Routine PopupNewSkin::IEShowButtonNoThanks(float delay) {
  co_await WaitForSeconds{delay};
  noThanksRevealed = true;
  if (MotusController* m = buttonNothanksMotusController.Get()) m->Scale(0, Ease::OutBack);
}

// Only claims the choice; closing the popup is left to the caller. After a claim, ActionClose
// still works, because choiceMade does not count as closing.
bool PopupNewSkin::TakeChoice() {
  if (IsClosing() || choiceMade) return false;
  choiceMade = true;
  return true;
}

void PopupNewSkin::ActionClose() {
  if (IsClosing()) return;
  if (buttonNoThanks) buttonNoThanks->interactable = false;
  PopupBase::ActionClose();
}

// The base step is not called, so onClosePopupEnd and the destruction are repeated here. The wheel
// is shown and put in its finish-game mode before this popup's object is destroyed.
void PopupNewSkin::DestoryObj() {
  if (statusGamePlay) {
    // One spin ready on the wheel, which reads the count in its open step.
    PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, 2);
    if (PopupController* popups = PopupController::GetInstance())
      if (PopupSpinWheelGold* wheel = popups->ShowPopup<PopupSpinWheelGold>(true))
        wheel->SetUpPopupSpinWheelFinishGame();
  }
  // The dim background stays on for the wheel.
  if (onClosePopupEnd) onClosePopupEnd();
  Destroy(GetGameObject());
}

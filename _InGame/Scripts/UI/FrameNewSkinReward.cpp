#include "_InGame/Scripts/UI/FrameNewSkinReward.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(FrameNewSkinReward, Behaviour);
FL_METHOD(FrameNewSkinReward, ActionWatchAdsToUnlockSkin);
void FrameNewSkinReward::Reflect(FieldBuilder<FrameNewSkinReward>& f) {
  f.Field("imageSkin", &FrameNewSkinReward::imageSkin).Field("buttonUnlock", &FrameNewSkinReward::buttonUnlock);
}

void FrameNewSkinReward::SetUpFrame(Sprite* spriteSkin, int idSkinCharacter) {
  idSkin = idSkinCharacter;
  if (imageSkin) imageSkin->SetSprite(spriteSkin);
}

void FrameNewSkinReward::ActionWatchAdsToUnlockSkin() {
  // One skin per opening: once an offer is taken (or the popup closes) the others wait.
  PopupNewSkin* popup = GetComponentInParent<PopupNewSkin>();
  if (popup && !popup->TakeChoice()) return;
  if (buttonUnlock) buttonUnlock->interactable = false;
  AdsController* ads = AdsController::GetInstance();
  if (!ads || !ads->CanShowRewardAd()) {
    Log::Error("FrameNewSkinReward: no ads controller; skin {} stays locked", idSkin);
    return;
  }
  const int id = idSkin;
  Ref<PopupNewSkin> owner(popup);
  ads->ShowRewardAd([id, owner] {
    if (TrackingManager* tracking = TrackingManager::GetInstance())
      tracking->ActionClickUnlockNewSkinWhenCompleteLevel();
    if (AssetDataManager* data = AssetDataManager::GetInstance())
      if (SkinAssetData* skins = data->SkinAssetData()) skins->AddNewSkinIdIntoKesmar(id);
    PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, id);
    if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup<PopupNewSkin>();
    // Hidden by a lost connection, the popup is off the shown list: it closes all the
    // same, and leads on to the wheel once the notice goes.
    if (PopupNewSkin* p = owner.Get()) p->ActionClose();
  });
}

/*
 * Dresses a shop cell for one skin and carries out the click on its buy, watch-ad or use button.
 * SetUpFrame stores the id and price that the click handlers later act on, so it must run before a
 * click means anything. Each handler first takes the shop's single choice, then changes the owned
 * skins, the skin in use or the gold through the shared helpers, and ends by closing the shop. A
 * purchase or ad that cannot go ahead gives the choice back, so the shop stays usable.
 */
#include "_InGame/Scripts/UI/FrameSkin.h"

#include "_InGame/Scripts/Character/SkinPlayerHome.h"
#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Popup/PopupShopSkin.h"
#include "_InGame/Scripts/Popup/RewardPopups.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(FrameSkin, Behaviour);
FL_METHOD(FrameSkin, ActionClickBuySkin);
FL_METHOD(FrameSkin, ActionClickWatchAds);
FL_METHOD(FrameSkin, ActionClickUse);
void FrameSkin::Reflect(FieldBuilder<FrameSkin>& f) {
  f.Field("imageSkin", &FrameSkin::imageSkin)
      .Field("imageFrameSkin", &FrameSkin::imageFrameSkin)
      .Field("buttonBuySkin", &FrameSkin::buttonBuySkin)
      .Field("textPrice", &FrameSkin::textPrice)
      .Field("buttonWatchAds", &FrameSkin::buttonWatchAds)
      .Field("buttonUse", &FrameSkin::buttonUse);
}

namespace {
void Show(Button* b, bool on) {
  if (b) b->GetGameObject()->SetActive(on);
}
void Interactable(Button* b, bool on) {
  if (b) b->interactable = on;
}
// On the home screen the character there is given the skin directly; otherwise the stored id alone
// is changed.
void PutInUse(int idSkin) {
  if (SkinPlayerHome* home = SkinPlayerHome::GetInstance())
    home->SetSkinCharacterWithIdSkin(idSkin);
  else
    // The shop opened away from the home screen still puts the skin in use.
    PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, idSkin);
}
void Own(int idSkin) {
  if (AssetDataManager* data = AssetDataManager::GetInstance())
    if (SkinAssetData* skins = data->SkinAssetData()) skins->AddNewSkinIdIntoKesmar(idSkin);
}
void CloseShop() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup<PopupShopSkin>();
}
}  // namespace

PopupShopSkin* FrameSkin::Shop() const { return GetComponentInParent<PopupShopSkin>(); }

void FrameSkin::SetUpFrame(Sprite* spriteSkin, int idSkinCharacter, int price, bool isUnlock,
                           bool isWatchAdsToUnlockSkin) {
  idSkin = idSkinCharacter;
  if (imageSkin) imageSkin->SetSprite(spriteSkin);
  priceSkin = price;
  isUnlockSkin = isUnlock;
  // White leaves the pictures in their own colours. It must be set here too, because the cell may
  // have shown a locked skin before and would keep its black and grey tints.
  if (isUnlock) {
    if (imageFrameSkin) imageFrameSkin->color = Color{1, 1, 1, 1};
    if (imageSkin) imageSkin->color = Color{1, 1, 1, 1};
    Show(buttonBuySkin.Get(), false);
    Show(buttonWatchAds.Get(), false);
    Show(buttonUse.Get(), true);
    return;
  }
  // Not owned: a black silhouette in a grey frame.
  if (imageFrameSkin) imageFrameSkin->color = Color{0.5f, 0.5f, 0.5f, 1};
  if (imageSkin) imageSkin->color = Color{0, 0, 0, 1};
  if (isWatchAdsToUnlockSkin) {
    Show(buttonWatchAds.Get(), true);
    Show(buttonBuySkin.Get(), false);
  } else {
    if (textPrice) textPrice->text = std::to_string(priceSkin);
    Show(buttonWatchAds.Get(), false);
    Show(buttonBuySkin.Get(), true);
  }
  Show(buttonUse.Get(), false);
}

void FrameSkin::ActionClickBuySkin() {
  PopupShopSkin* shop = Shop();
  // A cell outside a shop has no choice to take and goes straight on.
  if (shop && !shop->TakeChoice()) return;
  // The button is off from here; just the refusal below turns it on again, since a purchase closes
  // the shop.
  Interactable(buttonBuySkin.Get(), false);
  // The price the cell was set up with decides, not what its label happens to read.
  if (reward_popups::StoredGold() < priceSkin) {
    Interactable(buttonBuySkin.Get(), true);
    if (shop) shop->ReleaseChoice();
    return;
  }
  if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionBuySkinInShop(idSkin, priceSkin);
  // With 500 gold and a price of 300 the store keeps 200. Gold equal to the price passes the check
  // above and leaves 0, so the balance does not go below zero here.
  PlayerPrefs::SetInt(KesmarsType::Gold, reward_popups::StoredGold() - priceSkin);
  reward_popups::SetTextGoldLabels(reward_popups::StoredGold());
  Own(idSkin);
  PutInUse(idSkin);
  CloseShop();
}

void FrameSkin::ActionClickWatchAds() {
  PopupShopSkin* shop = Shop();
  if (shop && !shop->TakeChoice()) return;
  Interactable(buttonWatchAds.Get(), false);
  AdsController* ads = AdsController::GetInstance();
  if (!ads || !ads->CanShowRewardAd()) {
    Log::Error("FrameSkin: no ads controller; skin {} stays locked", idSkin);
    if (shop) shop->ReleaseChoice();
    Interactable(buttonWatchAds.Get(), true);
    return;
  }
  const int id = idSkin;
  // The ad ends later, when this cell may show another skin or be gone. The callback therefore
  // holds a copy of the id and reaches everything else through singletons, not through the cell.
  ads->ShowRewardAd([id] {
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionWatchAdsToUnlockSkinInShop(id);
    PutInUse(id);
    Own(id);
    CloseShop();
  });
}

void FrameSkin::ActionClickUse() {
  PopupShopSkin* shop = Shop();
  if (shop && !shop->TakeChoice()) return;
  PutInUse(idSkin);
  CloseShop();
}

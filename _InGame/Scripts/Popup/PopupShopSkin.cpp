/*
 * Fills a fixed set of cells with one page of skin ids and redraws them whenever the tab or the
 * page changes. The tab handlers go back to page 0 and the arrows move the page number by one;
 * both pass InitSkin the index of the page's first id. InitSkin asks the skin table for the list
 * on each redraw, so no id list is kept between pages.
 */
#include "_InGame/Scripts/Popup/PopupShopSkin.h"

#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Popup/RewardPopups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupShopSkin, PopupBase);
FL_METHOD(PopupShopSkin, ActionClickShopSkin);
FL_METHOD(PopupShopSkin, ActionClickShopBag);
FL_METHOD(PopupShopSkin, ActionClickNextRight);
FL_METHOD(PopupShopSkin, ActionClickNextLeft);
void PopupShopSkin::Reflect(FieldBuilder<PopupShopSkin>& f) {
  f.Field("buttonClose", &PopupShopSkin::buttonClose)
      .Field("buttonNextRight", &PopupShopSkin::buttonNextRight)
      .Field("buttonNextLeft", &PopupShopSkin::buttonNextLeft)
      .Field("listFrameSkin", &PopupShopSkin::listFrameSkin)
      .Field("textGold", &PopupShopSkin::textGold);
}

void PopupShopSkin::OnOpen() {
  reward_popups::ShowNativeAds();
  InitSkin(0);
  reward_popups::LoadBannerCollap();
  if (textGold) textGold->text = std::to_string(reward_popups::StoredGold());
  if (buttonClose) buttonClose->interactable = true;
  PopupBase::OnOpen();  // the canvas on the main camera, the panel scales in
}

// Tests and sets the flag in one call: the first cell to ask gets true, later ones get false until
// ReleaseChoice clears it.
bool PopupShopSkin::TakeChoice() {
  if (IsClosing() || choiceMade) return false;
  choiceMade = true;
  return true;
}

// `start` is an index into the id list, not a page number: with 6 cells, page 2 starts at 12.
void PopupShopSkin::InitSkin(int start) {
  if (buttonNextLeft) buttonNextLeft->interactable = start != 0;
  // All cells are hidden first, because a short page would otherwise leave cells of the previous
  // page showing.
  for (const Ref<FrameSkin>& cell : listFrameSkin)
    if (cell) cell->GetGameObject()->SetActive(false);
  AssetDataManager* data = AssetDataManager::GetInstance();
  SkinAssetData* skins = data ? data->SkinAssetData() : nullptr;
  if (!skins) {
    Log::Error("PopupShopSkin: no skin table; the shop shows no skins");
    return;
  }
  std::vector<int> ids;
  if (shopType == ShopType::Skin)
    ids = skins->GetListIDSkinNotOwned();
  else if (shopType == ShopType::Bag)
    ids = skins->ListIDSkinPlayer();
  else
    return;
  const int cells = static_cast<int>(listFrameSkin.size());
  const int count = static_cast<int>(ids.size());
  // Stops at the end of the cells or of the ids: 6 cells and 8 ids with `start` 6 fill two cells.
  for (int i = 0; i < cells && start + i < count; ++i) {
    const int id = ids[size_t(start + i)];
    const SkinData* record = skins->GetSkinDataWithID(id);
    FrameSkin* cell = listFrameSkin[size_t(i)].Get();
    // An id without a record leaves its cell hidden; the ids after it keep their own places.
    if (!record || !cell) continue;
    cell->GetGameObject()->SetActive(true);
    cell->SetUpFrame(record->spriteSkin.Get(), id, record->price, shopType == ShopType::Bag,
                     record->isWatchAdsToUnlockSkin);
  }
  // On while an id lies beyond this page: 6 cells and 7 ids give 6 <= 6, on; 6 ids give 6 <= 5,
  // off.
  if (buttonNextRight) buttonNextRight->interactable = start + cells <= count - 1;
}

void PopupShopSkin::ActionClickShopSkin() {
  if (IsClosing()) return;
  indexTableSkin = 0;
  shopType = ShopType::Skin;
  InitSkin(0);
}

void PopupShopSkin::ActionClickShopBag() {
  if (IsClosing()) return;
  indexTableSkin = 0;
  shopType = ShopType::Bag;
  InitSkin(0);
}

// The upper limit is kept by InitSkin, which makes this button non-interactable on the last page.
void PopupShopSkin::ActionClickNextRight() {
  if (IsClosing()) return;
  ++indexTableSkin;
  InitSkin(indexTableSkin * static_cast<int>(listFrameSkin.size()));
}

// The test for page 0 keeps `start` from going negative, which would index before the list.
void PopupShopSkin::ActionClickNextLeft() {
  if (IsClosing() || indexTableSkin == 0) return;
  --indexTableSkin;
  InitSkin(indexTableSkin * static_cast<int>(listFrameSkin.size()));
}

void PopupShopSkin::ActionClose() {
  if (IsClosing()) return;
  if (buttonClose) buttonClose->interactable = false;
  PopupBase::ActionClose();
}

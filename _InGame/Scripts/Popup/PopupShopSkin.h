// The skin shop, opened from the home screen: the skins page by page in a fixed grid of
// FrameSkin cells, on two tabs (Skin: not owned yet, Bag: owned). Buying, unlocking by
// ad or using a skin puts it in use on the home racer and closes the shop.
//
// One choice per opening: from the first buy, unlock or use that goes ahead (and while
// the shop closes) the other buttons stop answering, so no skin is paid or unlocked
// twice. A purchase refused for want of gold leaves the shop open for another choice.
#pragma once

#include <vector>

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "_InGame/Scripts/UI/FrameSkin.h"
#include "_InGame/Scripts/UI/ShopType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupShopSkin : public PopupBase {
  FL_OBJECT(PopupShopSkin)
 public:
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::Button> buttonNextRight;
  engine::Ref<engine::Button> buttonNextLeft;
  // The cells of one page; their number is the page size.
  std::vector<engine::Ref<FrameSkin>> listFrameSkin;
  engine::Ref<engine::Text> textGold;
  int indexTableSkin = 0;
  ShopType shopType = ShopType::Skin;

  void ActionClose() override;
  void ActionClickShopSkin();
  void ActionClickShopBag();
  void ActionClickNextRight();
  void ActionClickNextLeft();

  // A cell asks before acting: false once a choice is made or the shop is closing.
  bool TakeChoice();
  // A choice that did not go ahead (not enough gold, no ads) frees the shop again.
  void ReleaseChoice() { choiceMade = false; }

 protected:
  void OnOpen() override;

 private:
  void InitSkin(int indexStartInitSkin);
  bool choiceMade = false;
};

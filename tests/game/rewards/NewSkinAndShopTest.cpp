// The new-skin reward (offers from the unowned skins, its hand-over to the wheel) and the
// skin shop (pages, tabs, buying with gold or an ad, putting a skin in use), with one
// choice per opening.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "_InGame/Scripts/Character/SkinPlayerHome.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Popup/PopupShopSkin.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "tests/game/rewards/RewardsFixture.h"

using namespace engine;

namespace {

// Drives the new-skin offer and the skin shop by clicks and stepped time, then checks the stored
// skins, gold, spin count and skin in use. Each test fixes the owned skins first, because the
// cells on screen are compared with that list. Shop cases share one harness, so each closes its
// popups and steps past the scale-out before the next begins. Ids and prices are read from a cell
// before its button is pressed, as a successful press starts closing the popup that holds it.
int InUse() { return PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse); }
// Exactly one entry counts as owned, so a skin added twice fails the check just as a missing one
// does.
bool Owns(int id) {
  const std::vector<int>& owned = RewardsTest::Skins()->ListIDSkinPlayer();
  return std::count(owned.begin(), owned.end(), id) == 1;
}

using NewSkin = RewardsTest;

// The unowned counts lie on both sides of the three frames: 4 still shows 3, 2 leaves a frame
// hidden, and 0 skips the offer altogether.
TEST_F(NewSkin, OffersOnlyUnownedSkinsAndHidesTheFramesBeyondThem) {
  struct Case {
    int unowned;
    int framesShown;
  };
  for (const Case& c : {Case{4, 3}, Case{3, 3}, Case{2, 2}, Case{0, 0}}) {
    SCOPED_TRACE(c.unowned);
    OwnAllBut(c.unowned);
    PopupNewSkin* p = Popups()->ShowPopup<PopupNewSkin>(true);
    ASSERT_NE(p, nullptr);
    // The raw pointer can't tell when the popup has been destroyed. The Ref turns false then,
    // which the empty-offer case checks.
    Ref<PopupNewSkin> ref(p);
    p->InitPopupNewSkin(true);
    std::set<int> offered;
    int shown = 0;
    for (const Ref<FrameNewSkinReward>& f : p->listFrameNewSkinReward) {
      if (!f->GetGameObject()->ActiveSelf()) continue;
      ++shown;
      EXPECT_FALSE(Owns(f->idSkin)) << f->idSkin;
      EXPECT_EQ(f->imageSkin->GetSprite(), Skins()->GetSkinDataWithID(f->idSkin)->spriteSkin.Get());
      offered.insert(f->idSkin);
    }
    EXPECT_EQ(shown, c.framesShown);
    EXPECT_EQ(int(offered.size()), c.framesShown);  // no skin twice
    if (c.unowned == 0) {
      // Nothing to offer: straight on to the wheel, one spin ready.
      EXPECT_TRUE(p->IsClosing());
      h.StepSeconds(kTween);
      EXPECT_FALSE(ref);
      EXPECT_TRUE(Popups()->CheckPopupShowing<PopupSpinWheelGold>());
      EXPECT_EQ(SpinCount(), 2);
    } else {
      // No thanks waits 5 s.
      h.StepSeconds(4.8);
      EXPECT_EQ(p->buttonNoThanks->GetTransform()->LocalScale().x, 0.0f);
      // This brings the time to 5.4 s after opening: the reveal at 5 s plus its 0.3 s scale-in
      // ends at 5.3 s, so the button is at full size.
      h.StepSeconds(0.6);
      EXPECT_TRUE(Shown(p->buttonNoThanks.Get()));
    }
    // In the case with nothing to offer, this closes the wheel that replaced the offer.
    Popups()->CloseAllPopupShowing();
    h.StepSeconds(kTween);
  }
}

TEST_F(NewSkin, AnUnlockedSkinIsOwnedAndInUseOnceAndTheWheelFollowsInFinishGameMode) {
  OwnAllBut(5);
  PopupNewSkin* p = Popups()->ShowPopup<PopupNewSkin>(true);
  p->InitPopupNewSkin(true);
  h.StepSeconds(kTween);
  const int first = p->listFrameNewSkinReward[0]->idSkin;
  const int second = p->listFrameNewSkinReward[1]->idSkin;
  // A copied size, because the list it comes from is expected to grow by one.
  const size_t ownedBefore = Skins()->ListIDSkinPlayer().size();
  ASSERT_TRUE(ui.Click(PathOf(p, "Frame0/frame0Unlock")));
  // A second offer pressed while the popup closes gives nothing.
  ui.Click(PathOf(p, "Frame1/frame1Unlock"));
  // The direct call reaches the frame's action even if the click above hit nothing, so the refusal
  // has to come from the game code and not from the closing panel's layout.
  p->listFrameNewSkinReward[1]->ActionWatchAdsToUnlockSkin();
  EXPECT_TRUE(Owns(first));
  EXPECT_FALSE(Owns(second));
  EXPECT_EQ(Skins()->ListIDSkinPlayer().size(), ownedBefore + 1);
  EXPECT_EQ(InUse(), first);
  EXPECT_TRUE(p->IsClosing());
  h.StepSeconds(kTween);
  ASSERT_TRUE(Popups()->CheckPopupShowing<PopupSpinWheelGold>());
  // The cast is unchecked and relies on the wheel being the newest entry in the shown list; a
  // popup shown after it would break this.
  PopupSpinWheelGold* w = static_cast<PopupSpinWheelGold*>(Popups()->listPopupShowings.back().Get());
  EXPECT_TRUE(w->isFinishGame);
  // The wheel opens only once the offer has scaled out, so most of the step is already used up and
  // a partly grown panel is accepted.
  EXPECT_TRUE(Shown(w->motusController.Get()) || w->motusController->GetTransform()->LocalScale().x > 0.0f);
  EXPECT_EQ(SpinCount(), 2);
  // The dim background stayed on for the wheel.
  EXPECT_TRUE(Popups()->BgPopupObject()->ActiveSelf());
}

class Shop : public RewardsTest {
 protected:
  // Waits out the scale-in, so the cells are at full size when a test clicks them.
  PopupShopSkin* Open() {
    PopupShopSkin* s = Popups()->ShowPopup<PopupShopSkin>(true);
    h.StepSeconds(kTween);
    return s;
  }
  static std::vector<int> ShownIds(PopupShopSkin* s) {
    std::vector<int> ids;
    for (const Ref<FrameSkin>& f : s->listFrameSkin)
      if (f->GetGameObject()->ActiveSelf()) ids.push_back(f->idSkin);
    return ids;
  }
  // The first cell of the Skin tab showing a skin with `ads` as its unlock.
  static FrameSkin* CellFor(PopupShopSkin* s, bool ads) {
    for (const Ref<FrameSkin>& f : s->listFrameSkin)
      if (f->GetGameObject()->ActiveSelf() && Skins()->GetSkinDataWithID(f->idSkin)->isWatchAdsToUnlockSkin == ads)
        return f.Get();
    // Reached when no visible cell matches; only the page on screen is searched.
    return nullptr;
  }
};

TEST_F(Shop, PagesHoldTheirCellsAndTheArrowsKeepThePageInTheList) {
  const int page = 6;
  struct Case {
    int unowned;
    bool rightOn;
    std::vector<size_t> perPage;  // cells shown on each page
  };
  // Six unowned skins fill one page and leave both arrows off; a seventh opens a second page with
  // a single cell.
  for (const Case& c : {Case{page, false, {6}}, Case{page + 1, true, {6, 1}}}) {
    SCOPED_TRACE(c.unowned);
    OwnAllBut(c.unowned);
    PopupShopSkin* s = Open();
    ASSERT_EQ(int(s->listFrameSkin.size()), page);
    EXPECT_FALSE(s->buttonNextLeft->interactable);
    EXPECT_EQ(s->buttonNextRight->interactable, c.rightOn);
    EXPECT_EQ(ShownIds(s).size(), c.perPage[0]);
    if (c.perPage.size() > 1) {
      ASSERT_TRUE(ui.Click(PathOf(s, "ButtonNextRight")));
      EXPECT_EQ(ShownIds(s).size(), c.perPage[1]);
      // The seventh unowned skin, the last in the list, must be the one carried over to the second
      // page.
      EXPECT_EQ(ShownIds(s)[0], Skins()->GetListIDSkinNotOwned().back());
      EXPECT_FALSE(s->buttonNextRight->interactable);
      EXPECT_TRUE(s->buttonNextLeft->interactable);
      // The Bag tab starts again at its page 0, with the owned skins in the order gained.
      ASSERT_TRUE(ui.Click(PathOf(s, "TabBag")));
      EXPECT_EQ(s->indexTableSkin, 0);
      const std::vector<int>& owned = Skins()->ListIDSkinPlayer();
      // The page size is capped at the number owned, so a short list is compared whole and the
      // range never runs past its end. Comparing vectors checks the order too.
      EXPECT_EQ(ShownIds(s), std::vector<int>(owned.begin(), owned.begin() + std::min<size_t>(page, owned.size())));
      // A cell that showed an ad skin now shows an owned one: only its use button.
      for (const Ref<FrameSkin>& f : s->listFrameSkin) {
        if (!f->GetGameObject()->ActiveSelf()) continue;
        EXPECT_TRUE(f->buttonUse->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(f->buttonBuySkin->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(f->buttonWatchAds->GetGameObject()->ActiveSelf());
      }
    }
    s->ActionClose();
    h.StepSeconds(kTween);
  }
}

TEST_F(Shop, BuyingTakesThePriceOnceAndPutsTheSkinInUse) {
  enum class Way { Gold, Ads, Use };
  struct Case {
    const char* label;
    Way way;
    int goldMinusPrice;  // gold stored before, relative to the price
    bool bought;
  };
  const Case cases[] = {
      {"gold below the price", Way::Gold, -1, false},  {"gold equal to the price", Way::Gold, 0, true},
      {"gold above the price", Way::Gold, 75, true},   {"an ad skin", Way::Ads, -1000, true},
      {"an owned skin put in use", Way::Use, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Undoes what the case before it bought, so each case starts with the same two skins and with
    // skin 0 in use.
    Own({0, 1});
    PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 0);
    PopupShopSkin* s = Open();
    Text* home = TaggedGoldLabel();
    if (c.way == Way::Use) ASSERT_TRUE(ui.Click(PathOf(s, "TabBag")));
    // The Bag tab lists skins 0 and 1 in that order, so its second cell is skin 1; using it
    // visibly changes the skin in use from 0.
    FrameSkin* cell = c.way == Way::Use ? s->listFrameSkin[1].Get() : CellFor(s, c.way == Way::Ads);
    ASSERT_NE(cell, nullptr);
    const int id = cell->idSkin;
    const int price = cell->priceSkin;
    // For a price of 300 the gold cases start with 299, 300 and 375. The ad case's -1000 is
    // clamped to 0 for any price up to 1000, so no gold is there to pay with.
    const int before = std::max(0, price + c.goldMinusPrice);
    PlayerPrefs::SetInt(KesmarsType::Gold, before);
    // A price label that reads otherwise changes nothing: the skin's price decides.
    cell->textPrice->text = "0";
    const std::string cellPath = cell->GetTransform()->Path() + "/";
    const std::string button = c.way == Way::Gold  ? cell->buttonBuySkin->GetGameObject()->Name()
                               : c.way == Way::Ads ? cell->buttonWatchAds->GetGameObject()->Name()
                                                   : cell->buttonUse->GetGameObject()->Name();
    ASSERT_TRUE(ui.Click(cellPath + button));
    // Pressed again, and another cell pressed, while the shop closes: nothing more.
    ui.Click(cellPath + button);
    if (c.way == Way::Gold) cell->ActionClickBuySkin();
    const int paid = c.bought && c.way == Way::Gold ? price : 0;
    EXPECT_EQ(Gold(), before - paid);
    EXPECT_EQ(Owns(id), c.bought || c.way == Way::Use);
    EXPECT_EQ(InUse(), c.bought ? id : 0);
    EXPECT_EQ(s->IsClosing(), c.bought);
    // No time is stepped after the click, so the home label must already show the remaining gold.
    if (c.way == Way::Gold && c.bought) {
      EXPECT_EQ(home->text, std::to_string(before - price));
    }
    // A refused purchase must leave the button usable for a later try.
    if (!c.bought) EXPECT_TRUE(cell->buttonBuySkin->interactable);
    Popups()->CloseAllPopupShowing();
    h.StepSeconds(kTween);
  }
}

TEST_F(Shop, TheHomeRacerWearsTheSkinBought) {
  SkinPlayerHome* home = SkinPlayerHome::GetInstance();
  ASSERT_NE(home, nullptr);
  Own({0, 1});
  PopupShopSkin* s = Open();
  FrameSkin* cell = CellFor(s, false);
  PlayerPrefs::SetInt(KesmarsType::Gold, cell->priceSkin);
  const int id = cell->idSkin;
  ASSERT_TRUE(ui.Click(cell->GetTransform()->Path() + "/" + cell->buttonBuySkin->GetGameObject()->Name()));
  h.StepSeconds(kTween);
  EXPECT_EQ(InUse(), id);
  Transform* holder = home->skinCharacter->GetTransform();
  // A single child means the skin worn before was removed, not just covered by the new one.
  ASSERT_EQ(holder->ChildCount(), 1);
  // The model's name only has to contain the asset's name, so extra text around it is accepted.
  EXPECT_NE(holder->GetChild(0)->GetGameObject()->Name().find(Skins()->GetObjectSkinCharacterByIDSkin(id)->Name()),
            std::string::npos);
}

}  // namespace

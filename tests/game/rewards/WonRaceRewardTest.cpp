// End to end: a race won by the scripted player leads to the new-skin offer, No thanks
// to the gold wheel with its free spin, the win stored and home; there the shop sells a
// skin for the won gold, opened from the home screen's shop button, and the home racer
// wears it.
#include <string>

#include "_InGame/Scripts/Character/SkinPlayerHome.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Popup/PopupRateUs.h"
#include "_InGame/Scripts/Popup/PopupShopSkin.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/UI/UICanvasHome.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/TrackPilot.h"

using namespace engine;

namespace {

template <class T>
T* Shown() {
  for (const Ref<PopupBase>& e : PopupController::GetInstance()->listPopupShowings)
    if (PopupBase* p = e.Get())
      if (T* t = p->GetGameObject()->GetComponent<T>()) return t;
  return nullptr;
}

TEST(WonRaceReward, NewSkinThenTheFreeSpinThenHomeWhereTheWonGoldBuysASkin) {
  Harness h;
  UiDriver ui(h);
  ASSERT_TRUE(h.LoadScene("SplashScene"));
  // The splash hands over to the home scene on its own; the race starts from there.
  ASSERT_TRUE(h.StepUntil([] { return RewardsTest::ActiveScene() == "HomeScene"; }, 11.0));
  ASSERT_TRUE(h.StepUntil([] { return !SceneController::GetInstance()->IsLoading(); }, 10.0));
  // No ground stops the race for an interstitial: the scripted player races straight through.
  RemoteConfigData::GetInstance()->listIdGroundShowInterstitialAds.clear();
  // Skin 2 costs 300 and the smallest sector is 50: only the win makes it affordable.
  PlayerPrefs::SetInt(KesmarsType::Gold, 250);
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 1);
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  ASSERT_NE(race, nullptr);
  race->ChangeState(GameState::Play);
  TrackPilot pilot(h, "UICanvasGamePlay/Joystick");
  while (!race->IsState(GameState::FinishLevel) && !race->IsState(GameState::LossLevel) &&
         Time::ElapsedDouble() < 240.0)
    pilot.Step();
  ASSERT_TRUE(race->IsState(GameState::FinishLevel));

  // 3 s after the win: the offer.
  h.StepSeconds(2.8);
  EXPECT_EQ(Shown<PopupNewSkin>(), nullptr);
  h.StepSeconds(0.4);
  PopupNewSkin* offer = Shown<PopupNewSkin>();
  ASSERT_NE(offer, nullptr);
  EXPECT_TRUE(offer->statusGamePlay);
  h.StepSeconds(5.5);
  ASSERT_TRUE(ui.Click(RewardsTest::PathOf(offer, "ButtonNoThanks")));
  h.StepSeconds(RewardsTest::kTween);

  // The wheel in finish-game mode with its spin ready.
  PopupSpinWheelGold* wheel = Shown<PopupSpinWheelGold>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->isFinishGame);
  h.StepSeconds(RewardsTest::kTween);
  ASSERT_TRUE(ui.Click(RewardsTest::PathOf(wheel, "ButtonSpin")));
  const int amount = wheel->wheelController->sectors[size_t(wheel->wheelController->TargetSector())].amount;
  h.StepSeconds(wheel->wheelController->spinDuration + 2.0 + 0.5);
  EXPECT_EQ(RewardsTest::Gold(), 250 + amount);
  ASSERT_TRUE(ui.Click(RewardsTest::PathOf(wheel, "ButtonNoThanks")));
  ASSERT_TRUE(h.StepUntil([] { return RewardsTest::ActiveScene() == "HomeScene"; }, 10.0));
  ASSERT_TRUE(h.StepUntil([] { return !SceneController::GetInstance()->IsLoading(); }, 10.0));
  EXPECT_EQ(RewardsTest::Gold(), 250 + amount);
  EXPECT_EQ(RewardsTest::SpinCount(), 0);

  // Home at level 2 greets the player with the rate-us prompt; they put it off.
  h.StepSeconds(RewardsTest::kTween);
  for (PopupRateUs* rate : FindObjectsOfType<PopupRateUs>())
    ASSERT_TRUE(ui.Click(rate->GetTransform()->Path() + "/Panel/ButtonLater"));
  h.StepSeconds(RewardsTest::kTween);

  // Home: the shop's first gold skin is bought with the win.
  UICanvasHome* screen = nullptr;
  for (GameObject* root : SceneManager::GetActiveScene()->RootObjects())
    if (!screen) screen = root->GetComponentInChildren<UICanvasHome>(true);
  ASSERT_NE(screen, nullptr);
  std::string shopButton;
  for (Button* b : screen->GetComponentsInChildren<Button>(true))
    if (b->GetGameObject()->Name() == "ButtonShop") shopButton = b->GetTransform()->Path();
  ASSERT_TRUE(ui.Click(shopButton));
  PopupShopSkin* shop = Shown<PopupShopSkin>();
  ASSERT_NE(shop, nullptr);
  h.StepSeconds(RewardsTest::kTween);
  FrameSkin* cell = shop->listFrameSkin[0].Get();
  ASSERT_EQ(cell->idSkin, 2);
  ASSERT_TRUE(ui.Click(cell->GetTransform()->Path() + "/" + cell->buttonBuySkin->GetGameObject()->Name()));
  EXPECT_EQ(RewardsTest::Gold(), 250 + amount - cell->priceSkin);
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse), 2);
  // The home screen's gold counter follows the purchase.
  EXPECT_EQ(screen->textGold->text, std::to_string(RewardsTest::Gold()));
  h.StepSeconds(RewardsTest::kTween);
  SkinPlayerHome* home = SkinPlayerHome::GetInstance();
  ASSERT_NE(home, nullptr);
  Transform* holder = home->skinCharacter->GetTransform();
  ASSERT_EQ(holder->ChildCount(), 1);
  EXPECT_NE(holder->GetChild(0)->GetGameObject()->Name().find(
                RewardsTest::Skins()->GetObjectSkinCharacterByIDSkin(2)->Name()),
            std::string::npos);
}

}  // namespace

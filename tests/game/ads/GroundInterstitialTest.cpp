/*
 * Puts a racer down on ground 1 of "Level_1" and checks when that landing pauses the race for an
 * interstitial ad, and what ends the pause. An ad is requested before the level loads; the race is
 * then set to Play and the remote values changed before the racer moves. From there the presenter
 * stands in for the player, opening and closing the screen, while the race state and the overlay
 * are read between steps.
 */
#include <string>
#include <vector>

#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "tests/game/ads/AdsFixture.h"

using namespace engine;

namespace {

// When pauses is false the test returns before it reads screen, so that value matters only for a
// landing that pauses.
struct GroundCase {
  const char* name;
  const char* racer;
  std::vector<int> listed;
  bool adsAvailable;
  bool adReady;
  bool pauses;
  bool screen;  // the interstitial comes up 1 s after the landing
};

}  // namespace

class GroundInterstitial : public AdsTest, public ::testing::WithParamInterface<GroundCase> {
 public:
  // Off the ground (over the gap between the first two grounds), then onto ground 1.
  void LandOnGroundOne(Character* c) {
    // Each move needs its own step. Two SetPosition calls in one frame would leave only the last
    // place to be seen, and the racer would never be off the ground before it lands.
    c->TF()->SetPosition({0, 0.1f, 41});
    h.Step();
    c->TF()->SetPosition({-5.25f, 0.1f, 68});
    h.Step();
  }
};

TEST_P(GroundInterstitial, LandingOnAListedGroundPausesTheRaceUntilTheAdCloses) {
  const GroundCase& c = GetParam();
  // Scripted ahead of the request so that this load gets no answer and no ad is ready at the
  // landing.
  if (!c.adReady) Network().Script(AdFormat::Interstitial, {AdOutcome::NeverAnswer()});
  Ads()->LoadInterstitialAd();
  h.StepSeconds(1.5);
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  ASSERT_NE(race, nullptr);
  race->ChangeState(GameState::Play);
  RemoteConfigData::GetInstance()->listIdGroundShowInterstitialAds = c.listed;
  RemoteConfigData::GetInstance()->isAdsAvailable = c.adsAvailable;

  Character* racer = h.Find<Character>(c.racer);
  ASSERT_NE(racer, nullptr);
  LandOnGroundOne(racer);
  ASSERT_EQ(racer->CurrentGroundID, 1);
  EXPECT_EQ(race->CurrentState(), c.pauses ? GameState::Pause : GameState::Play);
  EXPECT_EQ(Scenes()->uiLoadInterstitialAds->ActiveSelf(), c.pauses);
  if (!c.pauses) return;

  // 0.9 s and then 0.2 s bracket the overlay's 1 s: nothing may show at 0.9 s, and the outcome
  // must be there by 1.1 s.
  h.StepSeconds(0.9);
  EXPECT_EQ(Presenter().Screen(), nullptr);
  EXPECT_EQ(race->CurrentState(), GameState::Pause);
  h.StepSeconds(0.2);
  if (!c.screen) {
    // No ad to show: the race goes on once the overlay's second is over.
    EXPECT_EQ(race->CurrentState(), GameState::Play);
    EXPECT_FALSE(Scenes()->uiLoadInterstitialAds->ActiveSelf());
    return;
  }
  ASSERT_NE(Presenter().Screen(), nullptr);
  EXPECT_EQ(Presenter().Screen()->format, AdFormat::Interstitial);
  Presenter().Open();
  // Two seconds with the ad open prove that the race waits for the close and not for a timer.
  h.StepSeconds(2.0);
  EXPECT_EQ(race->CurrentState(), GameState::Pause);
  Presenter().Close();
  h.Step();
  EXPECT_EQ(race->CurrentState(), GameState::Play);
  EXPECT_FALSE(Scenes()->uiLoadInterstitialAds->ActiveSelf());
}

// {3, 1} puts the matching ground second, so a check of the first entry alone would fail. The last
// three cases each change one condition of the first: the racer, the switch or the list.
INSTANTIATE_TEST_SUITE_P(Cases, GroundInterstitial,
                         ::testing::Values(GroundCase{"PlayerWithAnAd", "Player", {1}, true, true, true, true},
                                           GroundCase{
                                               "PlayerWithNoAdReady", "Player", {3, 1}, true, false, true, false},
                                           GroundCase{"BotLandsThere", "BlueBot", {1}, true, true, false, false},
                                           GroundCase{"AdsSwitchedOff", "Player", {1}, false, true, false, false},
                                           GroundCase{"GroundNotListed", "Player", {2}, true, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ResumeAfterTheRaceWentFindsNothing) {
  Ads()->LoadInterstitialAd();
  h.StepSeconds(1.5);
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  GamePlayManager::GetInstance()->ChangeState(GameState::Play);
  RemoteConfigData::GetInstance()->listIdGroundShowInterstitialAds = {1};
  Character* player = h.Find<Character>("Player");
  player->TF()->SetPosition({0, 0.1f, 41});
  h.Step();
  player->TF()->SetPosition({-5.25f, 0.1f, 68});
  h.Step();
  h.StepSeconds(1.1);
  ASSERT_NE(Presenter().Screen(), nullptr);
  Presenter().Open();
  // The player leaves the race while the ad is up; its close then touches no race.
  ASSERT_TRUE(h.LoadScene("HomeScene"));
  h.Step();
  Presenter().Close();
  h.Step();
  // With no race manager left, the ad's close has to cope with a null instance when it would
  // resume the race.
  EXPECT_EQ(GamePlayManager::GetInstance(), nullptr);
  EXPECT_FALSE(Scenes()->uiLoadInterstitialAds->ActiveSelf());
  EXPECT_EQ(ActiveScene(), "HomeScene");
}

// Popups whose close or reward is under way when the connection drops: a close that began
// still ends once (and leads on), a reward whose ad was watched is given once, and a popup
// that comes back answers in the step it shows. The whole game runs from its first scene
// with the ads under the test's control, against a loopback probe page the test can hold,
// so that a loss lands exactly inside a close tween, an ad or a spin.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "engine/device/Application.h"
#include "engine/net/HttpModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetSteps.h"

using namespace engine;
using namespace home_test;

namespace {

// The probe page and the remote document. A held probe waits (up to a few seconds of
// wall time) until the test answers it, so the test decides the frame the loss is found.
class Web {
 public:
  Web() {
    server_.Routes().Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(m_);
      ++waiting_;
      cv_.wait_for(lock, std::chrono::seconds(8), [&] { return !holding_; });
      --waiting_;
      res.status = online_ ? 200 : 503;
    });
    server_.Routes().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(m_);
      if (!online_) {
        res.status = 503;
        return;
      }
      res.set_content(
          std::string(R"({"isAdsAvailable": "true", "newVersionApp": ")") + Application::Version() + R"("})",
          "application/json");
    });
  }
  HarnessOptions Options() const {
    HarnessOptions o;
    o.settings = {{"network.probeUrl", server_.Url("/probe")},
                  {"network.probeTimeoutSeconds", "10"},
                  {"remoteConfig.url", server_.Url("/config")},
                  {"remoteConfig.timeoutSeconds", "2"},
                  {"consent.required", "false"},
                  {"ads.house.appOpen.fill", "false"}};
    return o;
  }
  void Hold() {
    std::lock_guard lock(m_);
    holding_ = true;
  }
  int Waiting() {
    std::lock_guard lock(m_);
    return waiting_;
  }
  // Answers the held probes, and every later one, as `online` says.
  void Answer(bool online) {
    {
      std::lock_guard lock(m_);
      online_ = online;
      holding_ = false;
    }
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool holding_ = false;
  bool online_ = true;
  int waiting_ = 0;
  testing_support::LoopbackServer server_;
};

bool Revealed(const Button* b) {
  return b && b->GetGameObject()->ActiveInHierarchy() && b->GetTransform()->LocalScale().x > 0.9f;
}

int CountEvents(const std::string& name) {
  int n = 0;
  for (const std::string& e : Events())
    if (e.rfind(name + " ", 0) == 0) ++n;
  return n;
}

// One run of the game from its first scene to the home screen, a rewarded ad ready.
struct OfflineGame {
  void Start() {
    ASSERT_TRUE(h.Host().LoadFirstScene(""));
    Presenter().SetAutomatic(false);
    ASSERT_TRUE(StepNetUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 12.0));
    LoadRewarded();
  }
  void LoadRewarded() {
    AdsController* ads = AdsController::GetInstance();
    if (!ads->rewardedAd) ads->LoadRewardedAd();
    ASSERT_TRUE(StepNetUntil([&] { return ads->rewardedAd && ads->rewardedAd->CanShowAd(); }, 5.0));
  }
  static PopupController* Popups() { return PopupController::GetInstance(); }
  static bool NoNetworkShown() { return Popups()->CheckPopupShowing<PopupRequireNetwork>(); }
  // Steps while the network answers, until `done` or `seconds` of game time.
  bool StepNetUntil(const std::function<bool()>& done, double seconds) {
    return testing_support::StepNetUntil(h, done, seconds);
  }
  // The watchdog's next probe is held; `act` runs while it waits, and the loss it then
  // reports is found in the frames right after: inside a tween `act` started.
  void LossFoundRightAfter(const std::function<void()>& act) {
    web.Hold();
    ASSERT_TRUE(StepNetUntil([&] { return web.Waiting() > 0; }, 6.0));
    act();
    web.Answer(false);
    ASSERT_TRUE(StepNetUntil(NoNetworkShown, 5.0));
    h.StepSeconds(kTween + 0.1);
  }
  void ConnectionBack() {
    web.Answer(true);
    ASSERT_TRUE(StepNetUntil([] { return !NoNetworkShown(); }, 10.0));
    h.StepSeconds(kTween + 0.2);
  }
  // The rewarded ad on screen watched to its end and closed: its reward runs.
  void WatchTheAd() {
    ASSERT_NE(Presenter().Screen(), nullptr);
    Presenter().Open();
    h.StepSeconds(1.0);
    Presenter().Earn();
    Presenter().Close();
    h.Step();
  }
  static SkinAssetData* Skins() { return AssetDataManager::GetInstance()->SkinAssetData(); }
  // Every skin but the `left` last ones owned.
  static void OwnAllBut(int left) {
    std::string joined;
    for (int i = 0; i < int(Skins()->GetListSkinData().size()) - left; ++i)
      joined += (joined.empty() ? "" : "_") + std::to_string(i);
    PlayerPrefs::SetString(KesmarsType::IDSkinCharacterOfPlayer, joined);
    Skins()->InitListSkinPlayerFromKesmar();
  }
  static int Gold() { return PlayerPrefs::GetInt(KesmarsType::Gold); }
  static int SpinCount() { return PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin); }
  static std::vector<PopupSpinWheelGold*> Wheels() {
    std::vector<PopupSpinWheelGold*> wheels;
    for (const auto& entry : Popups()->listPopupShowings)
      if (PopupBase* p = entry.Get())
        if (auto* w = dynamic_cast<PopupSpinWheelGold*>(p)) wheels.push_back(w);
    return wheels;
  }
  // The wheel after a won race, with its free spin.
  PopupSpinWheelGold* FinishGameWheel() {
    PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, 2);
    PopupSpinWheelGold* wheel = Popups()->ShowPopup<PopupSpinWheelGold>(true);
    if (wheel) wheel->SetUpPopupSpinWheelFinishGame();
    h.StepSeconds(kTween + 0.1);
    return wheel;
  }

  Web web;
  Harness h{web.Options()};
  UiDriver ui{h};
};

// After a won race the new-skin popup's close opens the wheel, the player's way home.
// However that close began (No thanks, a skin unlocked with an ad, nothing left to offer),
// a loss in the middle of it must not swallow it: the wheel opens once the notice goes.
TEST(PopupsThroughALoss, ANewSkinPopupWhoseCloseBeganStillOpensTheWheel) {
  struct Case {
    const char* label;
    int skinsLeft;
    // Opens the popup; the loss is found right after `act`, then `offline` runs.
    std::function<void(OfflineGame&, Ref<PopupNewSkin>&)> act;
    std::function<void(OfflineGame&)> offline;
    bool unlocks;
  };
  const Case cases[] = {
      {"No thanks pressed", 3,
       [](OfflineGame& g, Ref<PopupNewSkin>& ref) {
         g.h.StepSeconds(5.0 + kTween);
         ASSERT_TRUE(Revealed(ref->buttonNoThanks.Get()));
         ref->buttonNoThanks->onClick.Invoke();
       },
       nullptr, false},
      {"every skin owned: it closes itself at once", 0, nullptr, nullptr, false},
      {"a skin unlocked, its ad closed while offline", 3,
       [](OfflineGame& g, Ref<PopupNewSkin>& ref) {
         ref->listFrameNewSkinReward[0]->buttonUnlock->onClick.Invoke();
         g.h.Step();
       },
       [](OfflineGame& g) { g.WatchTheAd(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OfflineGame g;
    g.Start();
    g.OwnAllBut(c.skinsLeft);
    Ref<PopupNewSkin> ref;
    int closeSteps = 0;
    auto open = [&] {
      PopupNewSkin* skin = g.Popups()->ShowPopup<PopupNewSkin>(true);
      ASSERT_NE(skin, nullptr);
      skin->InitPopupNewSkin(true);
      skin->onClosePopupEnd = [&] { ++closeSteps; };
      ref = Ref<PopupNewSkin>(skin);
    };
    int offered = -1;
    if (c.act) {
      open();
      g.h.StepSeconds(kTween + 0.1);
      offered = ref->listFrameNewSkinReward[0]->idSkin;
      g.LossFoundRightAfter([&] { c.act(g, ref); });
    } else {
      g.LossFoundRightAfter(open);
    }
    ASSERT_TRUE(g.NoNetworkShown());
    EXPECT_TRUE(g.Wheels().empty());
    if (c.offline) c.offline(g);
    g.ConnectionBack();

    EXPECT_FALSE(ref);
    EXPECT_EQ(closeSteps, 1);
    const std::vector<PopupSpinWheelGold*> wheels = g.Wheels();
    EXPECT_EQ(wheels.size(), 1u);
    for (PopupSpinWheelGold* wheel : wheels) {
      EXPECT_TRUE(wheel->isFinishGame);
      EXPECT_TRUE(Revealed(wheel->buttonSpin.Get()));
    }
    EXPECT_EQ(g.SpinCount(), 2);
    if (c.unlocks) {
      EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::IDSkinPlayerInUse), offered);
      EXPECT_EQ(CountEvents("action_click_unlock_new_skin_when_complete_level"), 1);
    }
  }
}

// GET pressed on the buff offer, the connection lost while its rewarded ad is up: the
// reward runs while the popup is hidden (when the ad closes, or when the ads restart on
// the reconnect and release it). The buff is given once and the way on follows: the
// race on the home screen, the replay after a loss, with no frozen offer left behind.
// No thanks on the home screen, its close under way as the loss is found, starts the
// race as well once the notice goes.
TEST(PopupsThroughALoss, ABuffTakenOrDeclinedAsTheConnectionDropsLeadsToTheRaceOnce) {
  struct Case {
    const char* label;
    bool home;
    bool noThanks;
    bool adClosedOffline;
  };
  const Case cases[] = {
      {"home, the ad closed while offline", true, false, true},
      {"home, the ad still up when the connection returns", true, false, false},
      {"after a loss, the ad closed while offline", false, false, true},
      {"home, No thanks", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OfflineGame g;
    g.Start();
    const GamePlayManager* lost = nullptr;
    if (c.home) {
      ASSERT_TRUE(g.ui.Click(kTapToStart));
      ASSERT_TRUE(g.h.StepUntil([] { return Buff() != nullptr; }, kSlide + 0.5));
    } else {
      ASSERT_TRUE(g.h.LoadScene("Level_1"));
      g.h.Step();
      GamePlayManager* race = GamePlayManager::GetInstance();
      race->ChangeState(GameState::Play);
      race->ChangeState(GameState::LossLevel);
      lost = race;
      ASSERT_TRUE(g.h.StepUntil([] { return Buff() != nullptr; }, 3.5));
    }
    g.h.StepSeconds(kTween + 0.1);
    Ref<PopupBuffItem> ref(Buff());
    if (c.noThanks) {
      g.h.StepSeconds(3.0);
      g.LossFoundRightAfter([&] { ASSERT_TRUE(g.ui.Click(BuffPath(kNoThanks))); });
    } else {
      g.LossFoundRightAfter([&] {
        ASSERT_TRUE(g.ui.Click(BuffPath(Offer(1))));
        g.h.Step();
        ASSERT_NE(Presenter().Screen(), nullptr);
      });
    }
    // Nothing starts under the notice.
    EXPECT_EQ(ActiveScene(), c.home ? "HomeScene" : "Level_1");
    if (c.adClosedOffline) g.WatchTheAd();
    g.ConnectionBack();
    if (c.home) {
      EXPECT_TRUE(g.h.StepUntil([] { return ActiveScene() == "Level_1" && !Loading(); }, 8.0));
      EXPECT_EQ(CountEvents(c.noThanks ? "action_click_start_no_item" : "action_click_start_with_item"), 1);
    } else {
      EXPECT_TRUE(g.h.StepUntil(
          [&] {
            GamePlayManager* now = GamePlayManager::GetInstance();
            return now && now != lost && ActiveScene() == "Level_1" && !Loading();
          },
          8.0));
      EXPECT_EQ(CountEvents("action_click_retry_with_item"), 1);
    }
    g.h.StepSeconds(kTween + 0.2);
    EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::BuffType),
              static_cast<int>(c.noThanks ? BuffType::None : BuffType::SnowBall_50Percent));
    // The offer has gone for good, not come back frozen over the race.
    EXPECT_FALSE(ref);
    EXPECT_EQ(Buff(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<PopupBuffItem>(true).empty());
  }
}

// The wheel after a won race, its win doubled with a rewarded ad while the connection
// drops: the doubled gold is stored, the wheel still leads home, once.
TEST(PopupsThroughALoss, TheDoublingOfTheFinishGameWheelIsStoredThroughALoss) {
  for (bool adClosedOffline : {true, false}) {
    SCOPED_TRACE(adClosedOffline ? "the ad closed while offline" : "the ad still up when the connection returns");
    OfflineGame g;
    g.Start();
    PlayerPrefs::SetInt(KesmarsType::Gold, 40);
    PopupSpinWheelGold* wheel = g.FinishGameWheel();
    ASSERT_NE(wheel, nullptr);
    Ref<PopupSpinWheelGold> ref(wheel);
    wheel->buttonSpin->onClick.Invoke();
    ASSERT_TRUE(g.h.StepUntil([&] { return Revealed(wheel->buttonDoubleGold.Get()); }, 10.0));
    const int win = wheel->goldX2;
    ASSERT_GT(win, 0);
    EXPECT_EQ(g.Gold(), 40 + win);
    g.h.StepSeconds(2.1);  // the count-up ends
    g.LossFoundRightAfter([&] {
      wheel->buttonDoubleGold->onClick.Invoke();
      g.h.Step();
      ASSERT_NE(Presenter().Screen(), nullptr);
    });
    if (adClosedOffline) g.WatchTheAd();
    g.ConnectionBack();
    EXPECT_TRUE(g.h.StepUntil([] { return ActiveScene() == "HomeScene" && !Loading(); }, 8.0));
    g.h.StepSeconds(2.5);
    EXPECT_EQ(g.Gold(), 40 + 2 * win);
    EXPECT_EQ(CountEvents("action_click_double_gold"), 1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(g.Wheels().empty());
  }
}

// SPIN pressed as the connection drops. The home wheel, paid for with two watched ads, is
// taken down: its win never comes, so the ads still count. The wheel after a won race is
// kept: its spin goes on when it comes back and pays.
TEST(PopupsThroughALoss, ASpinStartedAsTheConnectionDropsIsPaidOrItsAdsStillCount) {
  for (bool finishGame : {false, true}) {
    SCOPED_TRACE(finishGame ? "the wheel after a won race" : "the home wheel, two ads watched");
    OfflineGame g;
    g.Start();
    PlayerPrefs::SetInt(KesmarsType::Gold, 40);
    PopupSpinWheelGold* wheel = nullptr;
    if (finishGame) {
      wheel = g.FinishGameWheel();
    } else {
      PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, 2);
      wheel = g.Popups()->ShowPopup<PopupSpinWheelGold>(true);
      g.h.StepSeconds(kTween + 0.1);
    }
    ASSERT_NE(wheel, nullptr);
    Ref<PopupSpinWheelGold> ref(wheel);
    ASSERT_TRUE(Revealed(wheel->buttonSpin.Get()));
    g.LossFoundRightAfter([&] {
      wheel->buttonSpin->onClick.Invoke();
      ASSERT_TRUE(wheel->wheelController->IsSpinning());
    });
    g.ConnectionBack();
    if (!finishGame) {
      EXPECT_FALSE(ref);
      EXPECT_EQ(g.SpinCount(), 2);
      EXPECT_EQ(g.Gold(), 40);
      continue;
    }
    ASSERT_TRUE(ref);
    ASSERT_TRUE(g.h.StepUntil([&] { return Revealed(wheel->buttonDoubleGold.Get()); }, 10.0));
    const FortuneWheel* w = wheel->wheelController.Get();
    EXPECT_EQ(g.Gold(), 40 + w->sectors[size_t(w->TargetSector())].amount);
    EXPECT_EQ(g.SpinCount(), 0);
  }
}

}  // namespace

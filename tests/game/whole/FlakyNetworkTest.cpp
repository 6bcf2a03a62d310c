// The game played on a connection that comes and goes at any moment. Each seed starts a
// first launch and lets a scripted player go on pressing whatever is on screen (buttons
// that can be seen, answer and are not covered), watch the ads that come up and steer the
// races, while the seed cuts the connection and restores it: mostly just before the
// watchdog's next probe, with a press timed so that the watchdog acts during what that
// press starts (an ad, a close tween, a scene load, a spin and its count-up), sometimes at
// a calm moment or only for a moment. After every frame the run checks what a player
// would notice:
// - a few seconds after the connection is back there is a way on: a popup button that
//   takes a press, TAP TO START, or the race;
// - the stored gold is the gold the wheel granted less the gold the shop took, no skin is
//   owned twice;
// - no popup stays up whose buttons all ignore presses;
// - the race waits while the no-network notice is up;
// - at the end, one watchdog probes, every 5 s.
// Game objects are only read; the connection, the clicks, the joystick and the ad screens
// are all that move the game. Every frame waits for the loopback server's answers, so a
// seed plays the same way at every run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupBase.h"
#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "_InGame/Scripts/UI/FrameSkin.h"
#include "engine/core/Runtime.h"
#include "engine/device/Application.h"
#include "engine/harness/JoystickDriver.h"
#include "engine/net/HttpModule.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/FortuneWheel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/GameWeb.h"
#include "tests/support/Sanitizers.h"
#include "tests/support/TrackPilot.h"

using namespace engine;
using namespace home_test;

namespace {

// Seeds 1 to kGroups * kSeedsPerGroup, one ctest entry per group.
#if defined(FL_UNDER_ASAN)
constexpr int kGroups = 4;
constexpr int kSeedsPerGroup = 1;
#else
constexpr int kGroups = 8;
constexpr int kSeedsPerGroup = 5;
#endif

// Game time of one seed's play, and what follows it online to settle.
constexpr double kPlaySeconds = 200.0;
// How long a player may be left without a way on once the connection is back and the
// notice has gone: the end-of-race popups come 3 s after the finish, No thanks 5 s after
// an offer, and a hidden popup comes back with the notice's close tween.
constexpr double kWayOnSeconds = 8.0;
// The watchdog's period while online.
constexpr double kWatchdogPeriod = 5.0;
constexpr double kFrame = 1.0 / 30.0;

std::string Describe(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) out += (out.empty() ? "" : ", ") + s;
  return out.empty() ? "nothing" : out;
}

// What a press could have changed: the popups and everything under them (shown, switched,
// answering, scaled), the scene, the ad screen and consent form, the stored values a
// press writes, and the pages opened.
std::string ScreenSignature() {
  std::ostringstream s;
  s << ActiveScene() << '|' << Loading() << '|';
  if (const AdScreen* ad = Presenter().Screen()) s << "ad" << ad->id;
  s << (Presenter().Dialog() ? "dialog" : "") << '|' << Application::OpenedUrls().size() << '|';
  for (const std::string& key :
       {KesmarsType::Gold, KesmarsType::IDSkinCharacterOfPlayer, KesmarsType::IDSkinPlayerInUse,
        KesmarsType::CountNumberWatchAdsToSpin, KesmarsType::BuffType, KesmarsType::RateUs})
    s << PlayerPrefs::GetString(key, "") << PlayerPrefs::GetInt(key) << ',';
  for (const char* key : {"SoundVolume", "MusicVolume", "VibrateVolume"}) s << PlayerPrefs::GetString(key, "") << ',';
  std::vector<Transform*> todo;
  for (PopupBase* p : FindObjectsOfType<PopupBase>()) {
    s << p->GetTransform()->Path() << (p->IsClosing() ? "closing" : "") << ';';
    todo.push_back(p->GetTransform());
  }
  while (!todo.empty()) {
    Transform* t = todo.back();
    todo.pop_back();
    GameObject* go = t->GetGameObject();
    s << go->Name() << go->ActiveSelf() << int(std::lround(t->LocalScale().x * 10));
    if (Button* b = go->GetComponent<Button>()) s << 'b' << b->interactable;
    if (Text* text = go->GetComponent<Text>()) s << '"' << text->text << '"';
    s << ';';
    for (int i = 0; i < t->ChildCount(); ++i) todo.push_back(t->GetChild(i));
  }
  return s.str();
}

// The skins owned, as stored.
std::vector<std::string> OwnedSkins() {
  std::vector<std::string> ids;
  std::stringstream in(PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer));
  for (std::string id; std::getline(in, id, '_');) ids.push_back(id);
  return ids;
}

// A finger can reach the element's centre: a panel slid away leaves its buttons shown
// but off the screen.
bool OnTheScreen(Component* c) {
  const auto* rt = c->GetGameObject()->GetComponent<RectTransform>();
  const RenderModule* screen = RenderModule::Current();
  if (!rt || !screen) return false;
  const Vector2 at = rt->ScreenCenter();
  return at.x >= 0 && at.y >= 0 && at.x < float(screen->ScreenWidth()) && at.y < float(screen->ScreenHeight());
}

// The popup a button belongs to, or null (the home screen, the in-race screen).
PopupBase* PopupOf(Button* b) {
  for (Transform* t = b->GetTransform(); t; t = t->Parent())
    if (auto* p = t->GetGameObject()->GetComponent<PopupBase>()) return p;
  return nullptr;
}

class FlakyPlay {
 public:
  FlakyPlay(uint64_t seed, const std::filesystem::path& dir) : rng_(seed), h_(Options(seed, dir)), ui_(h_) {
    maxCuts_ = 3 + int(rng_() % 3);
  }

  // Plays the seed through; false (with the fault in Fault()) at the first fault found.
  bool Run() {
    // Frames stepped by a click or the joystick wait for the answers too.
    if (HttpModule* net = HttpModule::Current()) net->SetAwaitAnswersEachFrame(true);
    if (!h_.Host().LoadFirstScene("")) return Fail("the first scene does not load");
    Presenter().SetAutomatic(false);
    const double end = Now() + kPlaySeconds;
    while (Now() < end && fault_.empty()) Tick();
    // The connection back for good: the game must settle into a way on.
    phase_ = Phase::Online;
    Restore();
    const double settle = Now() + 12.0;
    while (Now() < settle && fault_.empty()) Tick();
    // Hands off: what the presses started ends (a spin, an ad, a count-up) before the
    // gold is counted.
    phase_ = Phase::HandsOff;
    const double calm = Now() + 20.0;
    while (Now() < calm && fault_.empty() && !Settled()) Tick();
    if (!fault_.empty()) return false;
    CheckGold(true);
    if (!fault_.empty()) return false;
    return CheckOneWatchdog();
  }
  const std::string& Fault() const { return fault_; }
  // What happened, for the failure message and the test's output.
  std::string Story() const { return story_.str(); }
  const std::map<std::string, int>& TakedownsDuring() const { return takedowns_; }
  // What the player got through: races won and lost, spins, doublings, skins bought.
  const std::map<std::string, int>& Played() const { return played_; }

 private:
  // A first launch on `dir`, at a phone's 30 frames a second with the draws only counted,
  // reaching the test's own probe page and remote document.
  HarnessOptions Options(uint64_t seed, const std::filesystem::path& dir) const {
    HarnessOptions o;
    o.seed = seed;
    o.dataDir = dir;
    o.recordDraws = false;
    o.frameSeconds = kFrame;
    o.settings = web_.Settings("2");
    o.settings.insert(o.settings.begin(), {"clock.headlessStart", "2027-01-01T09:00:00Z"});
    return o;
  }

  double Now() const { return Time::ElapsedDouble(); }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng_); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
  bool Fail(const std::string& what) {
    if (fault_.empty()) {
      std::ostringstream s;
      s << "t=" << Now() << " s: " << what << " (on screen: " << OnScreen() << ")";
      fault_ = s.str();
    }
    return false;
  }
  void Note(const std::string& what) { story_ << "  t=" << int(Now() * 10) / 10.0 << " " << what << "\n"; }

  bool NoticeUp() const { return Shown<PopupRequireNetwork>() != nullptr; }
  GamePlayManager* Race() const { return GamePlayManager::GetInstance(); }

  // ---- The connection.

  // Requests already sent are answered as the connection was when they left.
  static void AnswerWhatIsInFlight() {
    if (HttpModule* net = HttpModule::Current()) net->WaitForAllAnswers(std::chrono::seconds(3));
  }
  void Cut() {
    if (!web_.online) return;
    AnswerWhatIsInFlight();
    web_.online = false;
    restoreAt_ = Now() + (Chance(0.2) ? Uniform(0.3, 3.0) : Uniform(kWatchdogPeriod + 1.5, 14.0));
    ++cuts_;
    Note("connection cut");
  }
  void Restore() {
    if (web_.online) return;
    AnswerWhatIsInFlight();
    web_.online = true;
    backSince_ = Now();
    Note("connection back");
  }
  // When the watchdog will probe next, as the probe page saw it.
  double NextWatchdogProbe() const { return lastProbe_ + kWatchdogPeriod; }

  // ---- One frame.

  void Tick() {
    const bool playing = phase_ == Phase::Play;
    AnswerWhatIsInFlight();  // the probe page's count is then up to date
    WatchTheNetwork();
    if (playing) {
      if (!web_.online && Now() >= restoreAt_) Restore();
      if (web_.online && cuts_ < maxCuts_ && !pressPlan_ && Now() > calmCheck_) {
        calmCheck_ = Now() + 1.0;
        if (Chance(0.04)) Cut();  // at a calm moment
      }
    }
    if (Presenter().Dialog()) {
      Presenter().AnswerConsent(Chance(0.8));
      Note("consent answered");
      // The privacy options a press opened: that press was answered.
      if (pending_) pending_->answered = true;
    }
    CollapseBanners();
    if (WatchAd()) return StepFrame();
    if (Drive()) return StepFrame();
    stick_.reset();
    if (phase_ != Phase::HandsOff) Press(playing);
    StepFrame();
  }

  void StepFrame() {
    h_.Step();
    Check();
  }

  // The probes the page answered, and the moments when the watchdog acted on a loss: its
  // offline answer, delivered in the frame after its probe, takes the popups down.
  void WatchTheNetwork() {
    PopupController* popups = PopupController::GetInstance();
    const int probes = web_.probes;
    if (probes == seenProbes_) return;
    seenProbes_ = probes;
    if (!popups || !popups->IsCheckingNetwork() || NoticeUp()) return;
    lastProbe_ = Now();
    if (web_.online) return;
    // Its answer is delivered in the coming frame.
    std::vector<std::string> moments = Moments();
    for (const std::string& m : moments) ++takedowns_[m];
    Note("the watchdog takes the popups down during " + Describe(moments));
  }

  // What is going on that a loss could cut into.
  std::vector<std::string> Moments() const {
    std::vector<std::string> m;
    if (Presenter().Screen()) m.push_back("an ad");
    if (Loading()) m.push_back("a scene load");
    for (PopupBase* p : FindObjectsOfType<PopupBase>())
      if (p->IsClosing()) m.push_back("a close tween");
    for (PopupSpinWheelGold* w : FindObjectsOfType<PopupSpinWheelGold>()) {
      if (w->wheelController && w->wheelController->IsSpinning()) m.push_back("a spin");
      if (w->textGold && w->textGold->text != std::to_string(PlayerPrefs::GetInt(KesmarsType::Gold)))
        m.push_back("a count-up");
    }
    if (Race() && Race()->IsState(GameState::Play)) m.push_back("a race");
    return m;
  }

  // ---- The viewer of ads.

  // An ad screen is up: opened, watched for a while (to its reward, mostly), closed.
  bool WatchAd() {
    const AdScreen* screen = Presenter().Screen();
    if (!screen) {
      adId_ = -1;
      return false;
    }
    if (screen->id != adId_) {
      adId_ = screen->id;
      Presenter().Open();
      double watch = Uniform(0.5, 2.0);
      if (screen->format == AdFormat::Rewarded) watch = Chance(0.85) ? screen->rewardSeconds + Uniform(0.1, 1.0) : 0.5;
      // Sometimes the ad is still up when the watchdog probes with the connection gone.
      if (phase_ == Phase::Play && web_.online && cuts_ < maxCuts_ && Chance(0.35)) {
        Cut();
        watch = std::max(watch, NextWatchdogProbe() - Now() + Uniform(0.1, 1.5));
      }
      adCloseAt_ = Now() + watch;
      earn_ = screen->format == AdFormat::Rewarded && watch >= screen->rewardSeconds;
      Note(std::string("ad shown, watched ") + std::to_string(watch) + " s");
    }
    if (Now() >= adCloseAt_) {
      if (earn_) Presenter().Earn();
      Presenter().Close();
      Note("ad closed");
    }
    return true;
  }

  void CollapseBanners() {
    for (const BannerStrip& strip : Presenter().VisibleBanners())
      if (strip.expanded) Presenter().CollapseBanner(strip.id);
  }

  // ---- The races.

  // In a running race with nothing over it: the stick held as this race's plan says.
  bool Drive() {
    GamePlayManager* race = Race();
    if (!race || !race->IsState(GameState::Play) || !FindObjectsOfType<PopupBase>().empty()) {
      if (!race) racePlan_ = 0;
      return false;
    }
    PlanTheRace(race);
    if (raceStart_ < 0) raceStart_ = Now();
    // Play, then the in-race buttons: the settings, the reset, home.
    if (racePlan_ == 3 && Now() > raceStart_ + 8.0) return false;
    if (!stick_) stick_.emplace(h_, "UICanvasGamePlay/Joystick");
    if (racePlan_ == 1) {
      stick_->Steer(steering_.Wish());
    } else {
      const float angle = float(Now() - raceStart_) * 0.6f;
      stick_->Steer(Vector2(std::sin(angle), std::cos(angle)));
    }
    return true;
  }

  // Win, lose rolling circles, or play a while and press what is on screen.
  void PlanTheRace(GamePlayManager* race) {
    if (race == planned_.Get()) return;
    planned_ = Ref<GamePlayManager>(race);
    steering_ = TrackSteering{};
    const double r = Uniform(0.0, 1.0);
    racePlan_ = r < 0.6 ? 1 : r < 0.85 ? 2 : 3;
    raceStart_ = -1;
    Note(racePlan_ == 1 ? "race: to win" : racePlan_ == 2 ? "race: to lose" : "race: a while, then the buttons");
  }

  // ---- The player's presses.

  struct Candidate {
    std::string path;
    Ref<Button> button;
    Ref<PopupBase> popup;
    double weight = 1.0;
  };

  // The buttons a press would reach: shown, answering, and topmost where they are drawn.
  std::vector<Candidate> Candidates() const {
    std::vector<Candidate> out;
    for (Button* b : FindObjectsOfType<Button>()) {
      if (!b->IsInteractable()) continue;
      const std::string path = b->GetTransform()->Path();
      if (!ui_.IsVisible(path) || !OnTheScreen(b)) continue;
      GameObject* hit = ui_.HitAt(path);
      bool reached = false;
      for (Transform* t = hit ? hit->GetTransform() : nullptr; t && !reached; t = t->Parent())
        reached = t->GetGameObject() == b->GetGameObject();
      if (!reached) continue;
      PopupBase* popup = PopupOf(b);
      // A popup that is going shrinks away in a moment: its buttons no longer answer.
      if (popup && popup->IsClosing()) continue;
      Candidate c{path, Ref<Button>(b), Ref<PopupBase>(popup), 1.0};
      // A player mostly moves on: the way into a race and the ways out of a popup first.
      const std::string name = b->GetGameObject()->Name();
      auto named = [&](const char* part) { return name.find(part) != std::string::npos; };
      if (named("TapToStart")) c.weight = 6.0;
      if (popup && (named("Back") || named("Close") || named("NoThanks") || named("Later") || named("Home")))
        c.weight = 2.5;
      if (!popup && (named("Setting") || named("Shop") || named("Spin"))) c.weight = 0.5;
      if (path.rfind("UICanvasGamePlay", 0) == 0) c.weight = named("Home") ? 0.3 : 0.15;
      out.push_back(std::move(c));
    }
    return out;
  }

  // A press planned to land just before the watchdog's next probe, with the connection
  // cut: the watchdog then acts during what the press starts.
  struct PressPlan {
    std::string path;
    double at;
  };

  void Press(bool playing) {
    if (pending_ && Now() >= pending_->judgeAt) JudgePress();
    // A race's plan is drawn as its scene starts; racing to win or to lose, the player
    // watches the intro and keeps off the in-race buttons (the race also waits a moment
    // before a ground interstitial).
    if (GamePlayManager* race = Race()) {
      PlanTheRace(race);
      if ((racePlan_ == 1 || racePlan_ == 2) &&
          (race->IsState(GameState::WaitForReviewMap) || race->IsState(GameState::Pause)))
        return;
      // After the finish the player waits for what the race offers.
      if ((race->IsState(GameState::FinishLevel) || race->IsState(GameState::LossLevel)) &&
          FindObjectsOfType<PopupBase>().empty())
        return;
    }
    if (pending_) return;
    if (pressPlan_) {
      if (Now() < pressPlan_->at) return;
      const std::string path = pressPlan_->path;
      pressPlan_.reset();
      for (Candidate& c : Candidates())
        if (c.path == path) return PressNow(c);
      return;
    }
    if (Now() < nextPress_) return;
    nextPress_ = Now() + Uniform(0.3, 1.5);
    std::vector<Candidate> candidates = Candidates();
    if (candidates.empty()) return;
    double total = 0;
    for (const Candidate& c : candidates) total += c.weight;
    double pick = Uniform(0.0, total);
    Candidate* chosen = &candidates.back();
    for (Candidate& c : candidates) {
      if (pick < c.weight) {
        chosen = &c;
        break;
      }
      pick -= c.weight;
    }
    // Timed against the watchdog, the connection cut half a second before its probe.
    const double probe = NextWatchdogProbe();
    // A spin is timed so that the loss lands in the turning wheel or the count-up after it.
    const FortuneWheel* spinning = nullptr;
    if (auto* wheel = dynamic_cast<PopupSpinWheelGold*>(chosen->popup.Get()))
      if (chosen->button.Get() == wheel->buttonSpin.Get()) spinning = wheel->wheelController.Get();
    if (playing && web_.online && cuts_ < maxCuts_ && probe > Now() + 0.6 && probe < Now() + 6.0 &&
        Chance(spinning ? 0.8 : 0.3)) {
      const double lead = spinning      ? Uniform(0.1, std::min(5.0, spinning->spinDuration + 2.0))
                          : Chance(0.8) ? Uniform(0.0, 0.35)
                                        : Uniform(0.0, 4.0);
      pressPlan_ = PressPlan{chosen->path, std::max(Now(), probe - lead)};
      cutAt_ = probe - 0.5;
      Note("press of " + chosen->path + " timed " + std::to_string(lead) + " s before the watchdog's probe");
      return;
    }
    PressNow(*chosen);
  }

  void PressNow(Candidate& c) {
    Pending p;
    p.path = c.path;
    p.popup = c.popup;
    p.before = ScreenSignature();
    p.judgeAt = Now() + 1.0;
    // The ledger: what this press pays or costs, as the screen shows it.
    PopupSpinWheelGold* wheel = nullptr;
    if (PopupBase* popup = c.popup.Get()) wheel = dynamic_cast<PopupSpinWheelGold*>(popup);
    FrameSkin* cell = nullptr;
    for (Transform* t = c.button ? c.button->GetTransform() : nullptr; t && !cell; t = t->Parent())
      cell = t->GetGameObject()->GetComponent<FrameSkin>();
    const bool buy = cell && c.button.Get() == cell->buttonBuySkin.Get();
    const int price = cell ? cell->priceSkin : 0;
    const std::vector<std::string> ownedBefore = OwnedSkins();
    const int counterBefore = PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin);
    const bool spin = wheel && c.button.Get() == wheel->buttonSpin.Get();
    const bool doubling = wheel && c.button.Get() == wheel->buttonDoubleGold.Get();
    Note("press " + c.path);
    if (!ui_.Click(c.path)) {
      Note("  (the press did not land)");
      return;
    }
    if (spin && wheel->wheelController && wheel->wheelController->IsSpinning()) {
      const FortuneWheel* control = wheel->wheelController.Get();
      lastWin_ = control->sectors[size_t(control->TargetSector())].amount;
      granted_ += lastWin_;
      spins_.push_back(Spin{Ref<FortuneWheel>(wheel->wheelController.Get()), lastWin_, counterBefore});
      ++played_["spins"];
      Note("  spin for " + std::to_string(lastWin_));
    }
    if (doubling && c.button && !c.button->interactable) {
      granted_ += lastWin_;
      ++played_["doubled"];
      Note("  doubling " + std::to_string(lastWin_));
    }
    if (buy && OwnedSkins().size() > ownedBefore.size()) {
      spent_ += price;
      ++played_["bought"];
      Note("  bought a skin for " + std::to_string(price));
    }
    goldSettledAt_ = Now() + 3.0;
    pending_ = std::move(p);
  }

  // A popup button pressed a second ago: did anything change?
  void JudgePress() {
    // A close asked for during a spin waits for its win: judged once the wheel stops.
    for (PopupSpinWheelGold* w : FindObjectsOfType<PopupSpinWheelGold>())
      if (w->wheelController && w->wheelController->IsSpinning()) {
        pending_->judgeAt = Now() + 1.0;
        return;
      }
    Pending p = std::move(*pending_);
    pending_.reset();
    PopupBase* popup = p.popup.Get();
    if (!popup) return;  // not a popup's, or the popup has gone: the press was answered
    if (p.answered || ScreenSignature() != p.before) {
      ignored_.erase(popup->GetInstanceID());
      return;
    }
    std::set<std::string>& ignored = ignored_[popup->GetInstanceID()];
    ignored.insert(p.path);
    Note("  ignored");
    // Every button the popup still offers has been pressed for nothing.
    for (const Candidate& c : Candidates())
      if (c.popup.Get() == popup && !ignored.count(c.path)) return;
    Fail(popup->GetGameObject()->Name() + " is shown and ignores every press (" +
         Describe(std::vector<std::string>(ignored.begin(), ignored.end())) + ")");
  }

  // ---- The checks.

  void Check() {
    if (cutAt_ && Now() >= *cutAt_) {
      cutAt_.reset();
      Cut();
    }
    // No skin owned twice.
    std::vector<std::string> owned = OwnedSkins();
    std::sort(owned.begin(), owned.end());
    if (std::adjacent_find(owned.begin(), owned.end()) != owned.end())
      Fail("a skin is owned twice: " + PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer));
    // The notice takes every press: the race waits under it.
    GamePlayManager* race = Race();
    if (NoticeUp() && race && race->IsState(GameState::Play)) {
      if (++playingUnderNotice_ > 1) Fail("the race goes on under the no-network notice");
    } else {
      playingUnderNotice_ = 0;
    }
    CheckWayOn();
    CheckGold(false);
  }

  // What the player sees, for a fault's message.
  std::string OnScreen() const {
    std::vector<std::string> seen{ActiveScene()};
    for (PopupBase* p : FindObjectsOfType<PopupBase>())
      seen.push_back(p->GetGameObject()->Name() + (p->IsClosing() ? " (closing)" : ""));
    for (PopupBase* p : FindObjectsOfType<PopupBase>(true))
      if (!p->GetGameObject()->ActiveInHierarchy()) seen.push_back(p->GetGameObject()->Name() + " (hidden)");
    for (const Candidate& c : Candidates()) seen.push_back("[" + c.path + "]");
    if (Race()) seen.push_back("race state " + std::to_string(int(Race()->CurrentState())));
    if (Presenter().Screen()) seen.push_back("an ad screen");
    seen.push_back(web_.online ? "online" : "offline");
    if (PopupController* popups = PopupController::GetInstance())
      seen.push_back(popups->BgPopupObject()->ActiveSelf() ? "dim background on" : "dim background off");
    return Describe(seen);
  }

  // Within a few seconds of the connection returning, something takes the player on.
  void CheckWayOn() {
    const bool excused = !web_.online || NoticeUp() || Presenter().Screen() || Presenter().Dialog() || Loading() ||
                         ActiveScene() == "SplashScene" || Now() < backSince_ + 1.0;
    bool wayOn = excused;
    if (!wayOn) {
      GamePlayManager* race = Race();
      const bool popupShown = !FindObjectsOfType<PopupBase>().empty();
      if (race && !popupShown && (race->IsState(GameState::Play) || race->IsState(GameState::WaitForReviewMap)))
        wayOn = true;
      if (race && (race->IsState(GameState::FinishLevel) || race->IsState(GameState::LossLevel))) {
        if (race != ended_.Get()) {
          ended_ = Ref<GamePlayManager>(race);
          endedAt_ = Now();
          ++played_[race->IsState(GameState::FinishLevel) ? "won" : "lost"];
        }
        if (Now() < endedAt_ + 4.0) wayOn = true;
      }
      // A button inside a popup, or the home screen's TAP TO START.
      if (!wayOn)
        for (const Candidate& c : Candidates())
          if (c.popup || c.path == kTapToStart) wayOn = true;
    }
    if (wayOn) {
      strandedSince_.reset();
      return;
    }
    if (!strandedSince_) strandedSince_ = Now();
    if (Now() - *strandedSince_ > kWayOnSeconds)
      Fail("no way on for " + std::to_string(kWayOnSeconds) + " s with the connection back");
  }

  // Nothing started by a press is still under way, and the connection is back.
  bool Settled() const {
    if (Now() < goldSettledAt_ || Presenter().Screen() || !web_.online || NoticeUp()) return false;
    for (PopupSpinWheelGold* w : FindObjectsOfType<PopupSpinWheelGold>(true))
      if (w->wheelController && w->wheelController->IsSpinning()) return false;
    return true;
  }

  // Stored gold: granted by the wheel less what the shop took. A spin whose wheel was taken
  // down before it stopped may instead give back the ads that paid for it. Checked once
  // presses have settled, with no ad up and the connection back.
  void CheckGold(bool final) {
    for (Spin& spin : spins_)
      if (!spin.wheel) spin.cutShort = true;
    std::erase_if(spins_, [](const Spin& spin) { return !spin.cutShort && !spin.wheel->IsSpinning(); });
    if (!final && !Settled()) return;
    const int stored = PlayerPrefs::GetInt(KesmarsType::Gold);
    for (auto it = spins_.begin(); it != spins_.end() && stored != granted_ - spent_;) {
      if (stored == granted_ - spent_ - it->win &&
          PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin) == it->counter) {
        Note("  the spin for " + std::to_string(it->win) + " was cut short; its ads still count");
        granted_ -= it->win;
        it = spins_.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(spins_, [](const Spin& spin) { return spin.cutShort; });
    if (stored == granted_ - spent_) return;
    Fail("stored gold " + std::to_string(stored) + ", but the wheel granted " + std::to_string(granted_) +
         " and the shop took " + std::to_string(spent_));
  }

  // Back online and settled: the probe page sees one watchdog, a probe every 5 s (and the
  // time its answer takes), for 16 s.
  bool CheckOneWatchdog() {
    std::vector<double> probes;
    int seen = web_.probes;
    const double end = Now() + 16.0;
    while (Now() < end && fault_.empty()) {
      Tick();
      for (; seen < web_.probes; ++seen) probes.push_back(Now());
    }
    if (!fault_.empty()) return false;
    std::string times;
    for (double t : probes) times += " " + std::to_string(t);
    if (probes.size() < 3) return Fail(std::to_string(probes.size()) + " probes in 16 s online:" + times);
    for (size_t i = 1; i < probes.size(); ++i)
      if (probes[i] - probes[i - 1] < kWatchdogPeriod - 0.1 || probes[i] - probes[i - 1] > kWatchdogPeriod + 0.5)
        return Fail("probes online at" + times + ": not one watchdog every 5 s");
    PopupController* popups = PopupController::GetInstance();
    if (!popups || !popups->IsCheckingNetwork()) return Fail("no watchdog runs at the end");
    return true;
  }

  struct Pending {
    std::string path;
    Ref<PopupBase> popup;
    std::string before;
    double judgeAt = 0;
    bool answered = false;
  };

  std::mt19937_64 rng_;
  testing_support::GameWeb web_;
  Harness h_;
  UiDriver ui_;

  // Playing with the connection coming and going; then online for good; then hands off.
  enum class Phase { Play, Online, HandsOff };
  Phase phase_ = Phase::Play;
  std::string fault_;
  std::ostringstream story_;
  std::map<std::string, int> takedowns_;
  std::map<std::string, int> played_;

  // The connection.
  int cuts_ = 0;
  int maxCuts_ = 4;
  double restoreAt_ = 0, backSince_ = 0, calmCheck_ = 0;
  std::optional<double> cutAt_;
  int seenProbes_ = 0;
  double lastProbe_ = 0;

  // The ads and races.
  int adId_ = -1;
  double adCloseAt_ = 0;
  bool earn_ = false;
  Ref<GamePlayManager> planned_;
  int racePlan_ = 0;
  double raceStart_ = 0;
  std::optional<JoystickDriver> stick_;
  TrackSteering steering_;

  // The presses.
  double nextPress_ = 0;
  std::optional<PressPlan> pressPlan_;
  std::optional<Pending> pending_;
  // Per popup (by instance id), the buttons pressed for nothing since it last answered.
  std::map<int64_t, std::set<std::string>> ignored_;

  // The checks.
  int granted_ = 0, spent_ = 0, lastWin_ = 0;
  // Spins under way: the wheel, its win, and the ads counter that paid for it.
  struct Spin {
    Ref<FortuneWheel> wheel;
    int win = 0;
    int counter = 0;
    bool cutShort = false;  // the wheel went before it stopped
  };
  std::vector<Spin> spins_;
  double goldSettledAt_ = 0;
  std::optional<double> strandedSince_;
  int playingUnderNotice_ = 0;  // frames
  Ref<GamePlayManager> ended_;
  double endedAt_ = 0;
};

}  // namespace

namespace {

// Plays `seed` on a fresh data folder; a fault fails the test with the seed and its story.
void PlaySeed(uint64_t seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("frostlane-flaky-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    FlakyPlay play(seed, dir);
    const bool ok = play.Run();
    auto list = [](const std::map<std::string, int>& counts) {
      std::string out;
      for (const auto& [what, count] : counts) out += " " + what + " x" + std::to_string(count);
      return out.empty() ? std::string(" -") : out;
    };
    std::cout << "seed " << seed << ": " << (ok ? "held" : "FAULT") << "; played:" << list(play.Played())
              << "; the watchdog took the popups down during:" << list(play.TakedownsDuring()) << std::endl;
    if (!ok) ADD_FAILURE() << play.Fault() << "\n" << play.Story();
  }
  std::filesystem::remove_all(dir);
}

class FlakyNetwork : public ::testing::TestWithParam<int> {
 public:
  static std::string Name(const ::testing::TestParamInfo<int>& info) {
    const int first = info.param * kSeedsPerGroup + 1;
    return "Seeds" + std::to_string(first) + "to" + std::to_string(first + kSeedsPerGroup - 1);
  }
};

TEST_P(FlakyNetwork, EveryWayOnAndEveryRewardHolds) {
  for (int i = 0; i < kSeedsPerGroup; ++i) PlaySeed(uint64_t(GetParam() * kSeedsPerGroup + i + 1));
}

INSTANTIATE_TEST_SUITE_P(Play, FlakyNetwork, ::testing::Range(0, kGroups), FlakyNetwork::Name);

}  // namespace

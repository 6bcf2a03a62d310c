// The in-race screen on the first track: its labels, the race position routine and its
// colours, the countdown the camera's intro starts, the buttons, and the screen hiding
// and showing with the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "_InGame/Scripts/CameraFollow.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/UI/UICanvasGamePlay.h"
#include "engine/core/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/sdk/Analytics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const char* const kBar = "UICanvasGamePlay/TopBar";
const char* const kRacers[] = {"Player", "BlueBot", "GreenBot", "YellowBot"};

class InRace : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 7);
    PlayerPrefs::SetInt(KesmarsType::Gold, 1250);
    ASSERT_TRUE(h.LoadScene("Level_1"));
    h.Step();
    screen = UICanvasGamePlay::GetInstance();
    race = GamePlayManager::GetInstance();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(race, nullptr);
  }
  Character* Racer(const char* name) const { return h.Find<Character>(name); }
  std::string RankText() const { return screen->textRanking->text; }
  // Puts the racers on the start ground at these distances along the track, in roster order.
  void Line(const float (&z)[4]) {
    for (int k = 0; k < 4; ++k) {
      Transform* t = Racer(kRacers[k])->TF();
      t->SetPosition({t->Position().x, t->Position().y, z[k]});
    }
  }
  // Seconds from the scene's first frame to the start of the flight over the start
  // ground: the review of the end ground and the two fades.
  double FlightStart() const { return race->GetTimeReviewMap() + 2.0; }

  Harness h;
  UiDriver ui{h};
  UICanvasGamePlay* screen = nullptr;
  GamePlayManager* race = nullptr;
};

TEST_F(InRace, LabelsAtStart) {
  EXPECT_EQ(ui.TextOf(std::string(kBar) + "/Level/TextLevel"), "Level 7");
  EXPECT_EQ(ui.TextOf(std::string(kBar) + "/Gold/TextGold"), "1250");
  // The rank is refreshed in the start step itself.
  EXPECT_EQ(RankText().substr(0, 7), "<color=");
  EXPECT_TRUE(ui.IsVisible(std::string(kBar) + "/ButtonReset"));
}

TEST_F(InRace, TheIntroFadesThroughBlackCountsDownAndStartsTheRace) {
  Image* black = screen->imageBlackScreen.Get();
  Text* count = screen->countTimePlayGameText.Get();
  const double review = race->GetTimeReviewMap();
  struct Sample {
    double at;  // seconds since the first frame
    float alpha;
    const char* count;
    GameState state;
  };
  const double f = FlightStart();
  const Sample samples[] = {
      {review - 0.1, 0.0f, "", GameState::WaitForReviewMap},  // over the end ground
      {review + 0.5, 0.5f, "", GameState::WaitForReviewMap},  // fading to black
      {review + 1.0, 1.0f, "", GameState::WaitForReviewMap},  // black: the camera jumps
      {review + 1.5, 0.5f, "", GameState::WaitForReviewMap},  // fading back
      {f + 0.1, 0.0f, "3", GameState::WaitForReviewMap},      // the flight starts with "3"
      {f + 1.1, 0.0f, "2", GameState::WaitForReviewMap},
      {f + 2.1, 0.0f, "1", GameState::WaitForReviewMap},
      {f + 3.1, 0.0f, "GO!", GameState::WaitForReviewMap},  // during the tilt
      {f + 3.9, 0.0f, "GO!", GameState::WaitForReviewMap},
      {f + 4.1, 0.0f, nullptr, GameState::Play},  // label gone as the race starts
  };
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    h.StepSeconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(black->color.a, s.alpha, 0.03f);
    if (s.count) {
      EXPECT_TRUE(count->GetGameObject()->ActiveSelf());
      EXPECT_EQ(count->text, s.count);
    } else {
      EXPECT_FALSE(count->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(race->CurrentState(), s.state);
  }
  // The camera stands behind the player, tilted down to 45 degrees.
  EXPECT_NEAR(Camera::Main()->GetTransform()->EulerAngles().x, 45.0f, 0.5f);
}

TEST_F(InRace, PositionsAreRenumberedAndColouredEveryHalfSecond) {
  struct Case {
    float z[4];  // Player, BlueBot, GreenBot, YellowBot
    const char* text;
    int ranks[4];
  };
  const Case cases[] = {
      {{30, 20, 10, 5}, "<color=orange>1</color>/4", {1, 2, 3, 4}},
      {{20, 30, 10, 5}, "<color=white>2</color>/4", {2, 1, 3, 4}},
      {{10, 30, 20, 5}, "<color=green>3</color>/4", {3, 1, 2, 4}},
      {{2, 30, 20, 10}, "<color=red>4</color>/4", {4, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Line(c.z);
    h.StepSeconds(0.55);
    EXPECT_EQ(RankText(), c.text);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Racer(kRacers[k])->RankingCharacter(), c.ranks[k]) << kRacers[k];
  }
  // Any value outside 1 to 3 is red.
  for (int rank : {0, 4, 5, -1}) EXPECT_STREQ(UICanvasGamePlay::RankColor(rank), "red");
}

TEST_F(InRace, AfterAWinThePositionFreezesAfterALossItGoesOn) {
  for (GameState ending : {GameState::FinishLevel, GameState::LossLevel}) {
    SCOPED_TRACE(static_cast<int>(ending));
    ASSERT_TRUE(h.LoadScene("Level_1"));
    h.Step();
    screen = UICanvasGamePlay::GetInstance();
    race = GamePlayManager::GetInstance();
    Line({30, 20, 10, 5});
    h.StepSeconds(0.55);
    ASSERT_EQ(RankText(), "<color=orange>1</color>/4");
    race->ChangeState(ending);
    Line({2, 30, 20, 10});
    h.StepSeconds(1.0);
    if (ending == GameState::FinishLevel) {
      EXPECT_EQ(RankText(), "<color=orange>1</color>/4");
      EXPECT_EQ(Racer("Player")->RankingCharacter(), 1);
    } else {
      EXPECT_EQ(RankText(), "<color=red>4</color>/4");
      EXPECT_EQ(Racer("BlueBot")->RankingCharacter(), 1);
    }
  }
}

TEST_F(InRace, AfterALossTheCameraFramesTheWinnerTheRoutineRanked) {
  h.StepSeconds(FlightStart() + 4.2);
  ASSERT_TRUE(race->IsState(GameState::Play));
  Line({2, 30, 20, 10});
  h.StepSeconds(0.55);
  race->ChangeState(GameState::LossLevel);
  // The bots stand where they are put (a real winner stands at its finish point).
  for (const char* bot : {"BlueBot", "GreenBot", "YellowBot"})
    Racer(bot)->GetComponent<NavMeshAgent>()->SetEnabled(false);
  // Later positions do not move the framing to another racer.
  Line({2, 10, 33, 20});
  h.StepSeconds(8.0);
  auto* follow = Camera::Main()->GetComponent<CameraFollow>();
  const Vector3 target = Racer("BlueBot")->TF()->Position() + follow->offsetFinishLevel;
  EXPECT_NEAR(vec3::Distance(Camera::Main()->GetTransform()->Position(), target), 0.0f, 0.3f);
  EXPECT_NEAR(Camera::Main()->GetTransform()->EulerAngles().x, 10.0f, 0.5f);
}

TEST_F(InRace, TheJoystickShowsWithTheRaceAndTheBarSlidesOutAtTheEnd) {
  GameObject* joystick = screen->joystickObject.Get();
  EXPECT_TRUE(joystick->ActiveSelf());  // during the intro flight
  race->ChangeState(GameState::Pause);
  h.Step();
  EXPECT_FALSE(joystick->ActiveSelf());
  race->ChangeState(GameState::Play);
  h.Step();
  EXPECT_TRUE(joystick->ActiveSelf());

  Transform* bar = h.Find(kBar)->GetTransform();
  const Vector3 shown = bar->LocalPosition();
  race->ChangeState(GameState::FinishLevel);
  h.Step();
  EXPECT_FALSE(joystick->ActiveSelf());
  h.StepSeconds(2.9);
  EXPECT_EQ(bar->LocalPosition(), shown);  // 3 s after the ending
  h.StepSeconds(0.7);
  EXPECT_EQ(bar->LocalPosition(), Vector3(0, 300, 0));
}

TEST_F(InRace, ResetPutsThePlayerOnItsGroundsResetPoint) {
  Character* player = Racer("Player");
  Character* bot = Racer("BlueBot");
  ASSERT_EQ(player->CurrentGroundID, 0);
  const Vector3 botAt = bot->TF()->Position();
  player->TF()->SetPosition(player->TF()->Position() + Vector3(3, 0, 8));
  ASSERT_TRUE(ui.Click(std::string(kBar) + "/ButtonReset"));
  const Vector3 point = SnowGroundController::GetInstance()->GetSnowGroundByGroundID(0)->ResetPoint()->Position();
  EXPECT_NEAR(vec3::Distance(player->TF()->Position(), point), 0.0f, 0.2f);
  EXPECT_NEAR(vec3::Distance(bot->TF()->Position(), botAt), 0.0f, 0.05f);  // only settling
}

TEST_F(InRace, ResetBeforeTheFirstLandingWaitsForAGround) {
  Character* player = Racer("Player");
  // Lifted off before it has landed anywhere: no ground to go back to yet.
  player->CurrentGroundID = -1;
  player->TF()->SetPosition(player->TF()->Position() + Vector3(0, 4, 6));
  Log::ClearCaptured();
  ASSERT_TRUE(ui.Click(std::string(kBar) + "/ButtonReset"));
  ASSERT_TRUE(ui.Click(std::string(kBar) + "/ButtonReset"));  // pressed again while waiting
  EXPECT_FALSE(Log::Contains("reset point", LogLevel::Error));
  ASSERT_TRUE(h.StepUntil([&] { return player->CurrentGroundID >= 0; }, 5.0));
  h.Step();
  const Vector3 point =
      SnowGroundController::GetInstance()->GetSnowGroundByGroundID(player->CurrentGroundID)->ResetPoint()->Position();
  EXPECT_NEAR(vec3::Distance(player->TF()->Position(), point), 0.0f, 0.2f);
}

TEST(InRaceFromTheFirstScene, BackHomePausesHidesTheBarThenLoadsHome) {
  Harness h;
  UiDriver ui{h};
  auto active = [] { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->Name() : ""; };
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  ASSERT_TRUE(h.StepUntil([&] { return active() == "HomeScene"; }, 11.0));
  ASSERT_TRUE(h.LoadScene("Level_1"));
  h.Step();
  GamePlayManager* race = GamePlayManager::GetInstance();
  ASSERT_TRUE(ui.Click(std::string(kBar) + "/ButtonHome"));
  EXPECT_TRUE(race->IsState(GameState::Pause));
  std::ifstream events(Analytics::File());
  std::string last;
  for (std::string line; std::getline(events, line);) last = line;
  EXPECT_NE(last.find(R"("name":"action_back_home_when_play_game")"), std::string::npos) << last;
  EXPECT_TRUE(SceneController::GetInstance()->IsLoading());
  h.StepSeconds(0.6);
  EXPECT_EQ(h.Find(kBar)->GetTransform()->LocalPosition(), Vector3(0, 300, 0));
  EXPECT_TRUE(h.StepUntil([&] { return active() == "HomeScene"; }, 10.0));
}

// The names of the in-race screen's graphics a player could see now: shown, not
// transparent, not scaled to nothing, with something to draw, and on the screen.
std::vector<std::string> DrawnOnScreen(UICanvasGamePlay* screen) {
  std::vector<std::string> drawn;
  const RenderModule* render = RenderModule::Current();
  const float w = float(render->ScreenWidth()), hgt = float(render->ScreenHeight());
  for (Graphic* g : screen->GetGameObject()->GetComponentsInChildren<Graphic>()) {
    if (!g->IsActiveAndEnabled() || g->DrawColor().a <= 0.0f) continue;
    if (auto* text = dynamic_cast<Text*>(g); text && text->PlainText().empty()) continue;
    auto* rt = g->GetGameObject()->GetComponent<RectTransform>();
    if (!rt) continue;
    const auto c = rt->GetWorldCorners();
    const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    if (x1 - x0 < 0.5f || y1 - y0 < 0.5f || x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= hgt) continue;
    drawn.push_back(g->GetTransform()->Path());
  }
  return drawn;
}

TEST(InRaceFromTheFirstScene, LeavingDuringTheIntroLeavesNothingOfTheScreenOverTheLoading) {
  // Seconds after the race scene's first frame, in a review of 3 s: the flight over the end
  // ground, the fade to black and back, each step of the countdown.
  struct Case {
    const char* moment;
    double at;
  } cases[] = {{"review flight", 0.5},
               {"fading to black", 3.5},
               {"fading back", 4.5},
               {"3", 5.5},
               {"2", 6.5},
               {"1", 7.5},
               {"GO!", 8.5}};
  auto active = [] { return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->Name() : ""; };
  // One run of the game, back on the home screen after each race left.
  Harness h;
  UiDriver ui{h};
  ASSERT_TRUE(h.Host().LoadFirstScene(""));
  ASSERT_TRUE(h.StepUntil([&] { return active() == "HomeScene"; }, 11.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    ASSERT_TRUE(h.LoadScene("Level_1"));
    h.Step();
    UICanvasGamePlay* screen = UICanvasGamePlay::GetInstance();
    ASSERT_NEAR(GamePlayManager::GetInstance()->GetTimeReviewMap(), 3.0, 1e-6);
    h.StepSeconds(c.at);
    ASSERT_TRUE(ui.Click(std::string(kBar) + "/ButtonHome"));
    // The bar takes its 0.45 s to slide out; from then on the loading screen shows the
    // race behind it, and nothing of the screen, until the home screen replaces it.
    h.StepSeconds(0.5);
    std::vector<std::string> seen;
    ASSERT_TRUE(h.StepUntil(
        [&] {
          if (UICanvasGamePlay::GetInstance() != screen) return true;
          for (const std::string& path : DrawnOnScreen(screen))
            if (std::find(seen.begin(), seen.end(), path) == seen.end()) seen.push_back(path);
          return false;
        },
        10.0));
    EXPECT_TRUE(seen.empty()) << "drawn over the loading screen: " << ::testing::PrintToString(seen);
    ASSERT_TRUE(
        h.StepUntil([&] { return active() == "HomeScene" && !SceneController::GetInstance()->IsLoading(); }, 10.0));
  }
}

}  // namespace

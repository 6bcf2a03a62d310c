// The race test scene on the game's own content, from the first scene's managers on.
#include <gtest/gtest.h>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/PlayerMovement.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "_InGame/Scripts/StateMachine/Character/DanceBeforeStartGameState.h"
#include "_InGame/Scripts/StateMachine/Character/RunState.h"
#include "engine/device/Device.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

const char* const kBots[] = {"BlueBot", "GreenBot", "YellowBot"};
// Where the ground ends and the lanes begin.
constexpr float kGroundEnd = 40.0f;

struct RaceScene : ::testing::Test {
  Harness h;
  UiDriver ui{h};
  GamePlayManager* race = nullptr;
  PlayerMovement* player = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.Host().LoadFirstScene(""));
    h.Step();
  }
  void Load() {
    ASSERT_TRUE(h.LoadScene("RaceTest"));
    h.Step();
    race = GamePlayManager::GetInstance();
    player = h.Find<PlayerMovement>("Player");
    ASSERT_NE(race, nullptr);
    ASSERT_NE(player, nullptr);
  }
  BridgeBase* Lane(const std::string& owner) { return h.Find<BridgeBase>("Lanes/Lane" + owner); }
  // The ground and road flags, as the racer's own downward rays will set them.
  void TrackGround(Character* racer) {
    const bool onRoad = racer->TF()->Position().z > kGroundEnd;
    racer->isOnGround = !onRoad;
    racer->isOnSnowRoadBridge = onRoad;
  }
};

TEST_F(RaceScene, FourRacersWaitForTheRaceInTheirStates) {
  PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, 2);
  PlayerPrefs::SetString(KesmarsType::NameUser, "Frost");
  Load();
  EXPECT_TRUE(race->IsState(GameState::WaitForReviewMap));
  CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
  ASSERT_NE(roster, nullptr);
  ASSERT_EQ(roster->GetListCharacter().size(), 4u);
  EXPECT_EQ(roster->GetCharaterPlayer(), player);

  // The player wears the skin in use, animated by the racer controller.
  Transform* holder = player->skinCharacter->GetTransform();
  ASSERT_EQ(holder->ChildCount(), 1);
  EXPECT_EQ(holder->GetChild(0)->GetGameObject()->Name(), "Skin_02_Gentleman(Clone)");
  ASSERT_NE(player->animatorController, nullptr);
  EXPECT_EQ(player->animatorController->GetGameObject(), holder->GetChild(0)->GetGameObject());
  EXPECT_EQ(player->GetSnowBallComponent()->GetOwnerSnowBall(), player);

  h.StepSeconds(3.0);
  for (const char* name : kBots) {
    SCOPED_TRACE(name);
    Character* bot = h.Find<Character>(name);
    ASSERT_NE(bot, nullptr);
    EXPECT_NE(dynamic_cast<DanceBeforeStartGameState*>(bot->currentState.get()), nullptr);
    EXPECT_TRUE(bot->animatorController->IsInState("DanceBeforeStartGame"));
    EXPECT_FALSE(Lane(name)->IsOpenBridge());
  }
  EXPECT_TRUE(player->animatorController->IsInState("DanceBeforeStartGame"));
  EXPECT_EQ(player->TF()->Position().z, 5.0f);
}

TEST_F(RaceScene, HeldForwardThePlayerRollsItsBallGrowsItFillsAndOpensItsLane) {
  Load();
  BridgeBase* lane = Lane("Player");
  SnowBallRoll* ball = player->GetSnowBallComponent();
  ASSERT_NE(lane, nullptr);
  race->ChangeState(GameState::Play);  // the camera's intro sets it at the end of its flight
  ASSERT_TRUE(ui.HoldJoystick("Canvas/Joystick", {0, 1}));
  const int vibrations = Device::VibrationCount();

  float biggest = 0;
  const bool opened = h.StepUntil(
      [&] {
        TrackGround(player);
        // The barrier contact puts the lane under the ball, as the contact rules will.
        if (player->isOnSnowRoadBridge && !ball->GetBridgeBase()) ball->SetBridgeBase(lane);
        biggest = std::max(biggest, ball->GetSnowBallScaleValue());
        return lane->IsOpenBridge();
      },
      30.0);
  ASSERT_TRUE(opened);
  EXPECT_NE(dynamic_cast<RunState*>(player->currentState.get()), nullptr);
  EXPECT_GT(biggest, 4.0f);
  EXPECT_LT(biggest, SnowBallRoll::kGrowthCap + 0.2f);
  EXPECT_LT(ball->GetSnowBallScaleValue(), biggest);  // paid into the lane
  EXPECT_FLOAT_EQ(lane->holdRoadBridge->LocalScale().z, 10.0f);
  EXPECT_FALSE(lane->BlockRoadBridge()->ActiveSelf());
  EXPECT_GT(Device::VibrationCount(), vibrations);  // only the player's lane vibrates
  EXPECT_GT(player->TF()->Position().z, kGroundEnd);
  EXPECT_NEAR(player->TF()->Position().x, -4.5f, 0.05f);  // kept to its lane

  for (const char* name : kBots) EXPECT_FALSE(Lane(name)->IsOpenBridge()) << name;
  EXPECT_EQ(CharacterGamePlayController::GetInstance()->GetRankingPlayer(), 1);
}

TEST_F(RaceScene, ABotsLaneFillsWithoutVibration) {
  Load();
  const int vibrations = Device::VibrationCount();
  Lane("BlueBot")->FillUpSnowRoadBridge(0.5f);
  EXPECT_TRUE(Lane("BlueBot")->IsOpenBridge());
  h.Step();
  EXPECT_EQ(Device::VibrationCount(), vibrations);
  Lane("Player")->FillUpSnowRoadBridge(0.01f);
  EXPECT_EQ(Device::VibrationCount(), vibrations + 1);
}

TEST_F(RaceScene, AWinPlaysItsSoundAndLeavesTheMusicOn) {
  PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, 7);
  Load();
  SoundController* sound = SoundController::GetInstance();
  AudioSource* music = sound->musicSource.Get();
  EXPECT_TRUE(music->IsPlaying());  // the race music queue
  race->ChangeState(GameState::Play);
  race->ChangeState(GameState::FinishLevel);
  EXPECT_TRUE(sound->sfxSource->IsBusy());
  h.Step();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(music->IsPaused());
  EXPECT_EQ(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay), 8);
}

TEST_F(RaceScene, ALossPausesTheMusicAndTheQueueMovesOn) {
  Load();
  SoundController* sound = SoundController::GetInstance();
  AudioSource* music = sound->musicSource.Get();
  h.StepSeconds(1.0);
  const AudioClip* track = music->clip.Get();
  const float into = music->Time();
  race->ChangeState(GameState::LossLevel);
  EXPECT_TRUE(music->IsPaused());
  EXPECT_TRUE(sound->sfxSource->IsBusy());
  h.Step();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->clip.Get() != track || music->Time() < into);
}

}  // namespace

/*
 * Runs the in-race screen: Start fills the labels and launches the position routine, Update keeps
 * the joystick in step with the race state, and the countdown runs as a routine of its own when it
 * is asked for. The buttons open the settings, leave for the home scene or put the racer back on
 * its ground. The racer is fetched from the roster once, in Start, and the reset works on that
 * reference. A racer that has not landed yet sends the reset through a waiting routine, which ends
 * in the same ResetOnGround as the direct path.
 */
#include "_InGame/Scripts/UI/UICanvasGamePlay.h"

#include <fmt/format.h>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/CharacterGamePlayController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Controller/SnowGroundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Ground/SnowGroundElement.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Popup/PopupSettingHome.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(UICanvasGamePlay, Behaviour);
FL_METHOD(UICanvasGamePlay, ActionOpenSetting);
FL_METHOD(UICanvasGamePlay, ActionBackHome);
FL_METHOD(UICanvasGamePlay, ActionResetPlayer);
void UICanvasGamePlay::Reflect(FieldBuilder<UICanvasGamePlay>& f) {
  f.Field("imageBlackScreen", &UICanvasGamePlay::imageBlackScreen)
      .Field("countTimePlayGameText", &UICanvasGamePlay::countTimePlayGameText)
      .Field("joystickObject", &UICanvasGamePlay::joystickObject)
      .Field("textLevel", &UICanvasGamePlay::textLevel)
      .Field("textRanking", &UICanvasGamePlay::textRanking)
      .Field("textGold", &UICanvasGamePlay::textGold)
      .Field("dOUITop", &UICanvasGamePlay::dOUITop);
}

namespace {
// The countdown digits pop in from this scale to their own.
constexpr float kBounceFrom = 1.6f;
constexpr float kBounceSeconds = 0.35f;
}  // namespace

const char* UICanvasGamePlay::RankColor(int rank) {
  switch (rank) {
    case 1:
      return "orange";
    case 2:
      return "white";
    case 3:
      return "green";
    default:
      return "red";
  }
}

// The first living screen keeps the singleton; a second one destroys its whole object at once and
// leaves the reference alone.
void UICanvasGamePlay::Awake() {
  // A screen left by an earlier race scene tests empty.
  if (_instance && _instance.Get() != this) {
    DestroyImmediate(GetGameObject());
    return;
  }
  _instance = this;
}

void UICanvasGamePlay::Start() {
  AdsController* ads = AdsController::GetInstance();
  if (NativeAdsObject* native = ads ? ads->NativeAdsObject() : nullptr) native->HideNativeAds();
  if (CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance())
    charaterPlayer = roster->GetCharaterPlayer();
  if (ads) ads->LoadBannerCollap();
  if (Text* level = textLevel.Get())
    level->text = "Level " + std::to_string(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay));
  if (Text* gold = textGold.Get()) gold->text = std::to_string(PlayerPrefs::GetInt(KesmarsType::Gold));
  if (GameObject* joystick = joystickObject.Get()) joystick->SetActive(false);
  StartCoroutine(IEUpdateRankingPlayer());
}

void UICanvasGamePlay::Update() {
  GameObject* joystick = joystickObject.Get();
  GamePlayManager* race = GamePlayManager::GetInstance();
  if (!joystick || !race) return;
  // The joystick is shown in these two states and hidden in the others, so a pause or a finish
  // takes it away without a call from elsewhere. SetActive is called on a change alone, not every
  // frame.
  const bool show = race->IsState(GameState::WaitForReviewMap) || race->IsState(GameState::Play);
  if (joystick->ActiveSelf() != show) joystick->SetActive(show);
}

Routine UICanvasGamePlay::IEUpdateRankingPlayer() {
  for (;;) {
    GamePlayManager* race = GamePlayManager::GetInstance();
    // Tested before the ranking is asked for, so once the level is finished the positions and the
    // label stay as they were last set. A pause does not end the routine.
    if (race && race->IsState(GameState::FinishLevel)) co_return;
    CharacterGamePlayController* roster = CharacterGamePlayController::GetInstance();
    // Without a roster the rank is 0, which the label shows as a red "0/4". Rank 2 gives
    // "<color=white>2</color>/4", so the label needs rich text to show the colour.
    const int rank = roster ? roster->GetRankingPlayer() : 0;
    if (Text* label = textRanking.Get()) label->text = fmt::format("<color={0}>{1}</color>/4", RankColor(rank), rank);
    co_await WaitForSeconds{0.5f};
  }
}

void UICanvasGamePlay::StartCountTimePlayGame() { StartCoroutine(IECountTimePlayGame()); }

void UICanvasGamePlay::ShowCount(const std::string& label) {
  Text* text = countTimePlayGameText.Get();
  if (!text) return;
  text->text = label;
  Transform* t = text->GetTransform();
  // A bounce still running would go on writing the scale, so it is stopped before the new starting
  // scale is set. At 0.35 s a bounce normally ends well within the one-second step.
  Tweens::Kill(t);
  t->SetLocalScale(Vector3(kBounceFrom));
  Tweens::Scale(t, 1.0f, kBounceSeconds)->SetEase(Ease::OutBack);
}

// From the starting value of 3, the label shows 3 at once, 2 after one second, 1 after two and
// "GO!" after three, and is hidden after four. The member itself is counted down and ends at 0, so
// the full count is there for one run.
Routine UICanvasGamePlay::IECountTimePlayGame() {
  if (!countTimePlayGameText) {
    Log::Error("UICanvasGamePlay: no countTimePlayGameText; the countdown is not shown");
    co_return;
  }
  ShowCount(std::to_string(countTimePlayGame));
  co_await WaitForSeconds{1.0f};
  while (--countTimePlayGame > 0) {
    ShowCount(std::to_string(countTimePlayGame));
    co_await WaitForSeconds{1.0f};
  }
  ShowCount("GO!");
  co_await WaitForSeconds{1.0f};
  if (Text* text = countTimePlayGameText.Get()) text->GetGameObject()->SetActive(false);
}

void UICanvasGamePlay::HideUIGamePlay() {
  if (MotusController* top = dOUITop.Get()) top->Move(0, Ease::InBack);
}

void UICanvasGamePlay::HideIntro() {
  // The race stays on screen behind the loading bar for some seconds, and the camera's
  // intro goes on there: it would still fade the black image and start or run the
  // countdown. Left during the intro, the race keeps neither over the loading screen;
  // the routine and the fades go on unseen, their objects hidden.
  if (Text* count = countTimePlayGameText.Get()) count->GetGameObject()->SetActive(false);
  if (Image* black = imageBlackScreen.Get()) black->GetGameObject()->SetActive(false);
}

void UICanvasGamePlay::ActionOpenSetting() {
  // The race is not paused.
  if (PopupController* popups = PopupController::GetInstance())
    popups->ShowPopup<PopupSettingHome>(true);
  else
    Log::Error("UICanvasGamePlay: no PopupController; the settings cannot be shown");
}

void UICanvasGamePlay::ActionBackHome() {
  if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionBackHomeWhenPlayGame();
  // The state changes first: Update then hides the joystick, while the top bar and the intro are
  // put away by the two calls below.
  if (GamePlayManager* race = GamePlayManager::GetInstance()) race->ChangeState(GameState::Pause);
  HideUIGamePlay();
  HideIntro();
  if (SceneController* scenes = SceneController::GetInstance())
    scenes->LoadSceneWithOnlyShowLoadingBar("HomeScene");
  else
    Log::Error("UICanvasGamePlay: no SceneController to load HomeScene; the first scene must run first");
}

void UICanvasGamePlay::ActionResetPlayer() {
  // Counted for each click, even when the racer is not moved.
  if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionClickResetPlayerInGame();
  Character* player = charaterPlayer.Get();
  if (!player) return;
  // Before its first landing the racer has no ground to return to; the reset waits
  // for one instead of reading a ground that does not exist.
  if (player->CurrentGroundID < 0) {
    // One waiting routine is enough: further clicks before the landing start no second one.
    if (!waitingForGround) StartCoroutine(IEResetWhenGrounded());
    return;
  }
  ResetOnGround(*player);
}

void UICanvasGamePlay::ResetOnGround(Character& player) {
  SnowGroundController* grounds = SnowGroundController::GetInstance();
  // The ground is found by the id of the racer's last landing. A missing controller, ground or
  // reset point all end in the one error below, with the racer left where it is.
  SnowGroundElement* ground = grounds ? grounds->GetSnowGroundByGroundID(player.CurrentGroundID) : nullptr;
  Transform* point = ground ? ground->ResetPoint() : nullptr;
  if (!point) {
    Log::Error("UICanvasGamePlay: ground {} has no reset point; the racer stays", player.CurrentGroundID);
    return;
  }
  // Sets the position alone; rotation and speed are not touched here.
  player.TF()->SetPosition(point->Position());
}

Routine UICanvasGamePlay::IEResetWhenGrounded() {
  waitingForGround = true;
  // The wait also ends when the racer has gone, or it would never finish; the reference is
  // therefore read again before the reset.
  co_await WaitUntil{[this] { return !charaterPlayer || charaterPlayer->CurrentGroundID >= 0; }};
  waitingForGround = false;
  if (Character* player = charaterPlayer.Get()) ResetOnGround(*player);
}

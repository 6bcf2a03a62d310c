/*
 * Carries a race from the map review to its ending, with ChangeState as the one place that writes
 * the state. Start enters the review, and later states are requested from outside this class. Both
 * endings report the level, clear the stored buff, play a sound and start a coroutine that later
 * swaps the race screen for a popup. Other managers are looked up at the moment of use and
 * null-checked, so a missing one skips only its own step.
 */
#include "_InGame/Scripts/Manager/GamePlayManager.h"

#include "_InGame/Scripts/Character/BuffType.h"
#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Popup/PopupBuffItem.h"
#include "_InGame/Scripts/Popup/PopupNewSkin.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "_InGame/Scripts/UI/UICanvasGamePlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(GamePlayManager, Behaviour);
void GamePlayManager::Reflect(FieldBuilder<GamePlayManager>& f) {
  f.Field("timeReviewMap", &GamePlayManager::timeReviewMap);
}

void GamePlayManager::Awake() {
  // A manager left by a race scene that has gone tests empty.
  if (_instance && _instance.Get() != this) {
    DestroyImmediate(GetGameObject());
    // Leaving here keeps the first manager registered; falling through would point _instance at
    // the object just destroyed.
    return;
  }
  _instance = this;
}

void GamePlayManager::Start() {
  if (RemoteConfigData* remote = RemoteConfigData::GetInstance();
      remote && remote->isReloadNativeAdsWhenAtGamePlayScene) {
    if (AdsController* ads = AdsController::GetInstance()) ads->RequestNativeAd();
  }
  if (SoundController* sound = SoundController::GetInstance()) sound->PlayQueueMusic("");
  // The state is still None unless something changed it earlier, so this passes the guard in
  // ChangeState.
  ChangeState(GameState::WaitForReviewMap);
}

void GamePlayManager::ChangeState(GameState newState) {
  // The first ending wins: if the player finishes and a bot arrives in the same frame, the later
  // LossLevel is dropped, and the level number rises by one only.
  if (newState == gameState || gameState == GameState::FinishLevel || gameState == GameState::LossLevel) return;
  // Written before the side effects, so any code they reach already reads the new state, and a
  // nested call for another change after an ending is refused.
  gameState = newState;
  if (newState == GameState::FinishLevel) {
    // Tracking has to read the level before the increment below: winning level 4 reports 4 and
    // then stores 5.
    if (TrackingManager* tracking = TrackingManager::GetInstance())
      tracking->ActionCompleteLevel(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay));
    PlayerPrefs::SetInt(KesmarsType::CurrentLevelGamePlay, PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay) + 1);
    ResetBuffItem();
    if (SoundController* sound = SoundController::GetInstance()) sound->PlaySFX("Level_Complete", false);
    StartCoroutine(IEShowPopupNewSkin());
  } else if (newState == GameState::LossLevel) {
    // A loss leaves the stored level number as it is, so the next race reads the same level.
    if (TrackingManager* tracking = TrackingManager::GetInstance())
      tracking->ActionLossLevel(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay));
    ResetBuffItem();
    if (SoundController* sound = SoundController::GetInstance()) {
      // The race music queue takes a paused track as ended and moves on to the next.
      if (AudioSource* music = sound->musicSource.Get()) music->Pause();
      sound->PlaySFX("Level_Fail", false);
    }
    // ChangeState returns without waiting for the popup; during the delay the state already reads
    // LossLevel.
    StartCoroutine(IEShowBuffItem());
  }
}

void GamePlayManager::ResetBuffItem() { PlayerPrefs::SetInt(KesmarsType::BuffType, static_cast<int>(BuffType::None)); }

Routine GamePlayManager::IEShowPopupNewSkin() {
  co_await WaitForSeconds{3.0f};
  // The player left for home before the reward came: it would open over the home screen.
  if (SceneController* scenes = SceneController::GetInstance(); scenes && scenes->IsLoading()) co_return;
  // The race screen is hidden before the popup opens, so the two do not overlap.
  if (UICanvasGamePlay* screen = UICanvasGamePlay::GetInstance()) screen->HideUIGamePlay();
  if (PopupController* popups = PopupController::GetInstance()) {
    if (PopupNewSkin* reward = popups->ShowPopup<PopupNewSkin>(true)) reward->InitPopupNewSkin(true);
  } else {
    Log::Error("GamePlayManager: no popup manager; the won race shows no reward");
  }
}

Routine GamePlayManager::IEShowBuffItem() {
  co_await WaitForSeconds{3.0f};
  if (UICanvasGamePlay* screen = UICanvasGamePlay::GetInstance()) screen->HideUIGamePlay();
  if (PopupController* popups = PopupController::GetInstance())
    popups->ShowPopup<PopupBuffItem>(true);
  else
    Log::Error("GamePlayManager: no PopupController; the buff offer after the loss is not shown");
}

#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/Network/NetworkUtil.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(PopupRequireNetwork, PopupBase);
void PopupRequireNetwork::Reflect(FieldBuilder<PopupRequireNetwork>& f) {
  f.Field("popupRequire", &PopupRequireNetwork::popupRequire);
}

void PopupRequireNetwork::OnOpen() {
  if (GameObject* panel = popupRequire.Get()) panel->SetActive(true);
  StartCoroutine(ReloadAds());
  PopupBase::OnOpen();
  PauseTheRace();
}

void PopupRequireNetwork::Update() { PauseTheRace(); }

void PopupRequireNetwork::PauseTheRace() {
  GamePlayManager* race = GamePlayManager::GetInstance();
  if (!race || !race->IsState(GameState::Play)) return;
  race->ChangeState(GameState::Pause);
  pausedRace = Ref<GamePlayManager>(race);
}

void PopupRequireNetwork::PlayOnTheRace() {
  GamePlayManager* race = pausedRace.Get();
  pausedRace = {};
  // Only the pause this popup made: a race left since (home pressed, ended) stays as it is.
  if (race && race->IsState(GameState::Pause)) race->ChangeState(GameState::Play);
}

Routine PopupRequireNetwork::ReloadAds() {
  // Ends with the popup: once it closes, or it is taken down, nothing is reloaded for it.
  while (!IsClosing()) {
    Log::Error("Run Reload all ads");
    Task<bool> probe = NetworkUtil::GetInternetStatus();  // named: clang 14 fails on the temporary
    const bool online = co_await probe;
    Log::Error("Wait Run ReloadAds Result");
    if (IsClosing()) co_return;
    if (online) {
      reconnected = true;
      RemoteConfigData* remote = RemoteConfigData::GetInstance();
      if (remote && !remote->isGetDataConfigFromKorvane) remote->CheckRemoteConfigValuesAgain();
      if (AdsController* ads = AdsController::GetInstance())
        ads->RestartAds();
      else
        Log::Error("PopupRequireNetwork: no AdsController; the ads are not reloaded");
      ActionClose();
      co_return;
    }
    co_await Delay{1000};
  }
}

void PopupRequireNetwork::ActionClose() {
  if (IsClosing()) return;
  if (onClosePopupEnd) onClosePopupEnd();
  PopupBase::ActionClose();
}

void PopupRequireNetwork::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) {
    popups->CloseBgPopup();
    reported = true;
    popups->OnRequireNetworkGone(reconnected);
  }
  PlayOnTheRace();
  Destroy(GetGameObject());
}

void PopupRequireNetwork::OnDestroy() {
  PlayOnTheRace();
  // Taken down by another popup, or gone with its scene: the watchdog must not stay
  // stopped.
  if (reported) return;
  if (PopupController* popups = PopupController::GetInstance()) popups->OnRequireNetworkGone(false);
}

#include "_InGame/Scripts/Controller/PopupController.h"

#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/Network/NetworkUtil.h"
#include "_InGame/Scripts/Popup/PopupRequireNetwork.h"
#include "_InGame/Scripts/Popup/PopupUpdateNewVersion.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

FL_REGISTER(PopupController, Behaviour);
void PopupController::Reflect(FieldBuilder<PopupController>& f) {
  f.Field("transPopup", &PopupController::transPopup)
      .Field("listPopup", &PopupController::listPopup)
      .Field("bgPopupObject", &PopupController::bgPopupObject)
      .Field("canvasPopupController", &PopupController::canvasPopupController)
      .Field("snowFallParticalObject", &PopupController::snowFallParticalObject);
}

void PopupController::Awake() {
  DontDestroyOnLoad(GetGameObject());
  // A manager that went with an earlier runtime tests empty.
  if (!_instance) {
    _instance = this;
  } else if (_instance.Get() != this) {
    DestroyImmediate(GetGameObject());
  }
}

void PopupController::Start() {
  RestartCheckingNetwork();
  CheckNewVersion();
}

void PopupController::Update() {
  Canvas* canvas = canvasPopupController.Get();
  if (canvas && canvas->renderMode == RenderMode::ScreenSpaceCamera && !canvas->GetWorldCamera())
    canvas->SetWorldCamera(Camera::Main());
}

void PopupController::RestartCheckingNetwork() {
  // A manager going away with the process has nothing left to watch.
  if (isCheckingNetwork || !GetGameObject()->ActiveInHierarchy()) return;
  isCheckingNetwork = true;
  StartCoroutine(CheckingNetwork());
}

Routine PopupController::CheckingNetwork() {
  for (;;) {
    Task<bool> probe = NetworkUtil::GetInternetStatus();  // named: clang 14 fails on the temporary
    isNetwork = co_await probe;
    if (isNetwork) {
      co_await Delay{5000};
      continue;
    }
    TakeDownForNetworkLoss();
    co_await Delay{1000};
    // A popup opened meanwhile (the buff offer at the end of TAP TO START's slide, an
    // end-of-race popup) goes the same way, rather than being destroyed by the notice.
    TakeDownForNetworkLoss();
    if (ShowPopup<PopupRequireNetwork>(true)) {
      // The popup's going starts the next watchdog.
      isCheckingNetwork = false;
      co_return;
    }
    // Without its template the loss cannot be shown; the watchdog keeps watching.
  }
}

void PopupController::TakeDownForNetworkLoss() {
  // Taken down, not closed: a close step may start a race or settle a reward, which
  // a lost connection must never do for the player. A popup that is the player's only
  // way on is kept hidden, as it was, to be shown again; one whose close had begun (the
  // player's choice, or its own) is kept hidden too and finishes that close when the
  // notice goes, since its close step may be the way on (the new-skin popup opens the
  // wheel, the buff popup starts the race).
  std::vector<Ref<PopupBase>> others;
  for (const Ref<PopupBase>& entry : listPopupShowings)
    if (PopupBase* p = entry.Get()) {
      if (p->IsClosing() || p->ReopenAfterNetworkLoss()) {
        p->HoldWhileOffline();
        heldWhileOffline.push_back(entry);
      } else {
        others.push_back(entry);
      }
    }
  listPopupShowings = std::move(others);
  RemoveShownPopups();
  CloseBgPopup();
}

void PopupController::OnRequireNetworkGone(bool reconnected) {
  RestartCheckingNetwork();
  std::vector<Ref<PopupBase>> held = std::move(heldWhileOffline);
  heldWhileOffline.clear();
  // A manager going away with the process leaves what it held to go with it.
  if (!GetGameObject()->ActiveInHierarchy()) return;
  // Closes first: a close step may show the next popup (the wheel after the new skin),
  // which removes what is shown. Whether or not the connection is back, a close that
  // began is the player's and ends once.
  bool closed = false;
  for (const Ref<PopupBase>& entry : held)
    if (PopupBase* p = entry.Get(); p && p->IsClosing()) {
      p->EndHold();
      closed = true;
    }
  for (const Ref<PopupBase>& entry : held) {
    PopupBase* p = entry.Get();
    if (!p || !p->IsHeld()) continue;
    // Replaced by another popup, the no-network popup brings nothing back over it.
    if (!reconnected) {
      p->MarkRemoved();
      Destroy(p->GetGameObject());
      continue;
    }
    SetBackground(true);
    listPopupShowings.push_back(entry);
    p->EndHold();  // opens again
  }
  // The popup that replaced the notice keeps the background a finished close turned off.
  if (closed && !reconnected)
    for (const Ref<PopupBase>& entry : listPopupShowings)
      if (PopupBase* p = entry.Get(); p && !p->IsClosing()) {
        SetBackground(true);
        GetMainCameraOnSceneWithScreenSpaceCameraMode();
        break;
      }
}

PopupBase* PopupController::ShowFromTemplate(PopupBase* model, bool isShowBgPopup, const char* className) {
  // Looked up first, so that a class without a template removes nothing and leaves no
  // dim background over a screen with no popup.
  if (!model) {
    Log::Error("PopupController: no popup template of class {} in listPopup; nothing is shown", className);
    return nullptr;
  }
  if (isShowBgPopup) {
    RemoveShownPopups();
    SetBackground(true);
  }
  if (!transPopup) Log::Error("PopupController: no transPopup; {} is made at the scene's root", className);
  GameObject* copy = Instantiate(model->GetGameObject(), transPopup.Get());
  PopupBase* popup = copy ? copy->GetComponent<PopupBase>() : nullptr;
  if (!popup) return nullptr;
  listPopupShowings.push_back(Ref<PopupBase>(popup));
  return popup;
}

void PopupController::CheckNewVersion() { StartCoroutine(IECheckNewVersion()); }

Routine PopupController::IECheckNewVersion() {
  // Until the remote switches have been read; if they never are, it waits for good.
  for (;;) {
    RemoteConfigData* remote = RemoteConfigData::GetInstance();
    if (remote && remote->isGetDataConfigFromKorvane) break;
    co_await WaitForSeconds{0.1f};
  }
  GameManager* game = GameManager::GetInstance();
  if (!game) {
    Log::Error("PopupController: no GameManager to compare the app's version with; no update is offered");
    co_return;
  }
  if (game->IsNewVersion()) co_return;
  CloseAllPopupShowing();
  co_await WaitForSeconds{0.3f};
  ShowPopup<PopupUpdateNewVersion>(true);
}

void PopupController::RemoveShownPopups() {
  // Destruction waits for the end of the frame, so a popup running its own close step
  // may call this; marked removed, it runs no further close step.
  for (const Ref<PopupBase>& entry : listPopupShowings)
    if (PopupBase* p = entry.Get()) {
      p->MarkRemoved();
      Destroy(p->GetGameObject());
    }
  listPopupShowings.clear();
}

void PopupController::CloseAllPopupShowing() {
  // A close may show another popup; walk a copy, then empty the list.
  const std::vector<Ref<PopupBase>> shown = listPopupShowings;
  for (const Ref<PopupBase>& entry : shown)
    if (PopupBase* p = entry.Get()) p->ActionClose();
  listPopupShowings.clear();
  CloseBgPopup();
}

void PopupController::SetBackground(bool on) {
  if (GameObject* bg = bgPopupObject.Get())
    bg->SetActive(on);
  else
    Log::Error("PopupController: no bgPopupObject to switch {}", on ? "on" : "off");
}

void PopupController::CloseBgPopup() {
  if (GameObject* snow = snowFallParticalObject.Get()) snow->SetActive(false);
  ChangeRenderModeOverlay();
  SetBackground(false);
}

void PopupController::GetMainCameraOnSceneWithScreenSpaceCameraMode() {
  if (GameObject* snow = snowFallParticalObject.Get()) snow->SetActive(true);
  if (Canvas* canvas = canvasPopupController.Get()) {
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(Camera::Main());
  }
}

void PopupController::ChangeRenderModeOverlay() {
  if (Canvas* canvas = canvasPopupController.Get()) canvas->renderMode = RenderMode::ScreenSpaceOverlay;
}

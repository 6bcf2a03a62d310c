#include "_InGame/Scripts/Controller/PopupController.h"

#include "_InGame/Scripts/Manager/GameManager.h"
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
  // CheckingNetwork() (the connectivity watchdog) goes here, before the version check.
  CheckNewVersion();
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
  // ShowPopup<PopupUpdateNewVersion>(true) goes here.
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

// The process-wide popup manager: finds a popup's template by its class, makes it under
// the popup canvas, keeps the list of popups it has shown, switches the dim background,
// the snowfall layer and the canvas mode, and closes popups by class or all at once.
// At start it begins the connectivity watchdog and the one-time new-version check.
//
// The watchdog probes the network every 5 s; on a loss it takes every popup down
// without running their close steps (a lost connection never acts for the player), and
// 1 s later puts up the no-network popup, which probes every second until the game is
// online again. Exactly one watchdog runs whenever no no-network popup exists: however
// that popup goes (its own close, replaced by another popup, closed with all the
// others), the watchdog starts again. Popups that asked to come back (the buff offer
// before and after a race, the end-of-race popups) are kept hidden and shown again when
// the connection returns; popups whose close had begun are kept hidden and finish that
// close when the notice goes, so a close step runs once however the connection goes.
//
// It survives scene loads; a later copy destroys its own object at once. Entries of
// the shown list whose popup has destroyed itself stay until the list is pruned (the
// next ShowPopup with the background) or emptied, and count as gone.
//
//   PopupSettingHome* s = PopupController::GetInstance()->ShowPopup<PopupSettingHome>(true);
//   PopupController::GetInstance()->ClosePopup<PopupShopSkin>();
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

class PopupController : public engine::Behaviour {
  FL_OBJECT(PopupController)
 public:
  // The popups made by ShowPopup, in order.
  std::vector<engine::Ref<PopupBase>> listPopupShowings;
  // The watchdog's last connectivity answer; nothing reads it.
  bool isNetwork = false;

  static PopupController* GetInstance() { return _instance.Get(); }

  // Makes the popup of class T from its template under `transPopup` and returns it; its
  // open step has run by then. With the background, every popup still shown is removed
  // first and the dim background goes on. With no template of class T nothing changes
  // and the error names the class.
  template <class T>
  T* ShowPopup(bool isShowBgPopup);
  // Closes every shown popup of class T (they stay listed until they are gone).
  template <class T>
  void ClosePopup();
  // Whether a shown popup that still exists is of class T.
  template <class T>
  bool CheckPopupShowing() const;
  // Closes every shown popup, empties the list and switches the background off.
  void CloseAllPopupShowing();

  // Snowfall off, canvas back to overlay, dim background off.
  void CloseBgPopup();
  // Snowfall on, the popup canvas drawn by the active scene's main camera.
  void GetMainCameraOnSceneWithScreenSpaceCameraMode();
  void ChangeRenderModeSpaceCamera() { GetMainCameraOnSceneWithScreenSpaceCameraMode(); }
  void ChangeRenderModeOverlay();

  // Starts the new-version check again.
  void CheckNewVersion();
  // Starts the connectivity watchdog unless it already runs.
  void RestartCheckingNetwork();
  bool IsCheckingNetwork() const { return isCheckingNetwork; }

  engine::Transform* TransPopup() const { return transPopup.Get(); }
  engine::GameObject* BgPopupObject() const { return bgPopupObject.Get(); }
  engine::Canvas* CanvasPopupController() const { return canvasPopupController.Get(); }
  engine::GameObject* SnowFallParticalObject() const { return snowFallParticalObject.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  // A popup kept over a scene load (the no-network notice) follows the new scene's
  // camera, so it stays above that scene's screens.
  void Update() override;

 private:
  friend class PopupRequireNetwork;

  // Waits for the remote switches, then closes every popup when the app is outdated.
  engine::Routine IECheckNewVersion();
  // The watchdog: probes every 5 s while online; offline, takes the popups down and
  // shows the no-network popup 1 s later, and ends.
  engine::Routine CheckingNetwork();
  // Takes every shown popup down for a lost connection, without its close step; those
  // that are the player's only way on, or whose close had begun, are held to open again
  // or finish that close when the notice goes.
  void TakeDownForNetworkLoss();
  // Called by the no-network popup as it goes: the watchdog again, the held closes
  // finished and, when the connection came back, the popups that asked to come back.
  void OnRequireNetworkGone(bool reconnected);
  // Popup of the template's class from `model` under transPopup (see ShowPopup).
  PopupBase* ShowFromTemplate(PopupBase* model, bool isShowBgPopup, const char* className);
  // Destroys every shown popup that still exists and empties the list.
  void RemoveShownPopups();
  // The first template of listPopup whose object has a `T`, or null.
  template <class T>
  PopupBase* FindTemplate() const;
  void SetBackground(bool on);

  static inline engine::Ref<PopupController> _instance;
  engine::Ref<engine::Transform> transPopup;
  std::vector<engine::Ref<PopupBase>> listPopup;
  engine::Ref<engine::GameObject> bgPopupObject;
  engine::Ref<engine::Canvas> canvasPopupController;
  engine::Ref<engine::GameObject> snowFallParticalObject;
  bool isCheckingNetwork = false;
  // Popups hidden by a loss: they open again, or finish their close, when it ends.
  std::vector<engine::Ref<PopupBase>> heldWhileOffline;
};

template <class T>
PopupBase* PopupController::FindTemplate() const {
  for (const engine::Ref<PopupBase>& model : listPopup)
    if (PopupBase* p = model.Get())
      if (p->GetGameObject()->GetComponent<T>()) return p;
  return nullptr;
}

template <class T>
T* PopupController::ShowPopup(bool isShowBgPopup) {
  static_assert(std::is_base_of_v<PopupBase, T>, "popups derive from PopupBase");
  PopupBase* shown = ShowFromTemplate(FindTemplate<T>(), isShowBgPopup, engine::TypeOf<T>()->name.c_str());
  return shown ? shown->GetGameObject()->GetComponent<T>() : nullptr;
}

template <class T>
void PopupController::ClosePopup() {
  // A close may show another popup; walk a copy.
  const std::vector<engine::Ref<PopupBase>> shown = listPopupShowings;
  for (const engine::Ref<PopupBase>& entry : shown)
    if (PopupBase* p = entry.Get())
      if (p->GetGameObject()->GetComponent<T>()) p->ActionClose();
}

template <class T>
bool PopupController::CheckPopupShowing() const {
  for (const engine::Ref<PopupBase>& entry : listPopupShowings)
    if (PopupBase* p = entry.Get())
      if (p->GetGameObject()->GetComponent<T>()) return true;
  return false;
}

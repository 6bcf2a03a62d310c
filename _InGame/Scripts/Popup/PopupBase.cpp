/*
 * Drives a popup's life with flags layered over the enable event and the panel's tween.
 * ActionClose raises isClosing and reaches FinishClose by one of three ways: the tween's callback,
 * a direct call when there is no panel tween, or EndHold when the popup is held. FinishClose lets
 * only the first arrival through to DestoryObj.
 */
#include "_InGame/Scripts/Popup/PopupBase.h"

#include "_InGame/Scripts/Controller/PopupController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupBase, Behaviour);
FL_METHOD(PopupBase, ActionClose);
void PopupBase::Reflect(FieldBuilder<PopupBase>& f) { f.Field("motusController", &PopupBase::motusController); }

// Showing a hidden popup raises this event again. `opened` is never cleared, so OnOpen runs once
// and each later enable goes to OnReopen.
void PopupBase::OnEnable() {
  if (opened) {
    OnReopen();
    return;
  }
  opened = true;
  OnOpen();
}

void PopupBase::OnReopen() { ScaleIn(); }

void PopupBase::OnOpen() { ScaleIn(); }

void PopupBase::ScaleIn() {
  if (PopupController* popups = PopupController::GetInstance()) popups->GetMainCameraOnSceneWithScreenSpaceCameraMode();
  if (MotusController* m = motusController.Get())
    m->Scale(0, Ease::OutBack);
  else
    Log::Error("{} on '{}' has no panel tween; its panel stays as the template has it", GetTypeInfo()->name,
               GetGameObject()->Name());
}

void PopupBase::ActionClose() {
  if (IsClosing()) return;
  isClosing = true;
  // The callback keeps a Ref instead of `this`, because the popup can be destroyed while the tween
  // still runs.
  Ref<PopupBase> self(this);
  mbListener = [self] {
    if (PopupBase* p = self.Get()) p->FinishClose();
  };
  // Hidden through a lost connection: the close ends when the hold does.
  if (isHeld) return;
  MotusController* m = motusController.Get();
  if (!m) {
    Log::Error("{} on '{}' has no panel tween; it closes at once", GetTypeInfo()->name, GetGameObject()->Name());
    FinishClose();
    return;
  }
  // A scale-in still running would otherwise complete first and end the popup early.
  if (Transform* panel = m->GetOwner()) Tweens::Kill(panel);
  m->Scale(1, Ease::InBack, mbListener);
}

void PopupBase::MarkRemoved() {
  if (isRemoved) return;
  isRemoved = true;
  OnRemoved();
}

void PopupBase::HoldWhileOffline() {
  if (isHeld || isRemoved) return;
  isHeld = true;
  // isClosing stays set here; that is how EndHold knows to finish the close instead of showing the
  // popup again.
  if (isClosing)
    if (MotusController* m = motusController.Get())
      if (Transform* panel = m->GetOwner()) Tweens::Kill(panel);
  GetGameObject()->SetActive(false);
}

bool PopupBase::EndHold() {
  if (!isHeld) return false;
  isHeld = false;
  if (isRemoved) return false;
  if (isClosing) {
    FinishClose();
    return false;
  }
  GetGameObject()->SetActive(true);  // OnEnable: OnReopen
  return true;
}

void PopupBase::FinishClose() {
  if (isDestroyed || isRemoved) return;
  isDestroyed = true;
  DestoryObj();
}

// An override that does not call this base step has to destroy the object itself.
void PopupBase::DestoryObj() {
  if (PopupController* popups = PopupController::GetInstance()) popups->CloseBgPopup();
  if (onClosePopupEnd) onClosePopupEnd();
  Destroy(GetGameObject());
}

/*
 * Takes the player through one or two choices, with `step` as the lock: Offer to Done for a
 * claimed buff or for No thanks at home, Offer to Retry to Done after No thanks in a race. No
 * thanks at home ends through ActionClose and DestoryObj. Try again and Home run their own chain
 * of tweens and destroy the popup directly, without DestoryObj. A missing tween controller skips
 * its animation but not the step that follows it.
 */
#include "_InGame/Scripts/Popup/PopupBuffItem.h"

#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Popup/RewardPopups.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupBuffItem, PopupBase);
FL_METHOD(PopupBuffItem, ActionClickButtonNothanks);
FL_METHOD(PopupBuffItem, ActionClickButtonTryAgain);
FL_METHOD(PopupBuffItem, ActionClickButtonHome);
void PopupBuffItem::Reflect(FieldBuilder<PopupBuffItem>& f) {
  f.Field("buttonNoThanks", &PopupBuffItem::buttonNoThanks)
      .Field("buttonTryAgain", &PopupBuffItem::buttonTryAgain)
      .Field("buttonHome", &PopupBuffItem::buttonHome)
      .Field("textTryAgain", &PopupBuffItem::textTryAgain)
      .Field("textStart", &PopupBuffItem::textStart)
      .Field("buffItemMotusController", &PopupBuffItem::buffItemMotusController)
      .Field("buttonNothanksMotusController", &PopupBuffItem::buttonNothanksMotusController)
      .Field("buttonTryAgainMotusController", &PopupBuffItem::buttonTryAgainMotusController)
      .Field("buttonHomeMotusController", &PopupBuffItem::buttonHomeMotusController);
}

namespace {

constexpr const char* kHomeScene = "HomeScene";
constexpr float kNoThanksDelayHome = 3.0f;
constexpr float kNoThanksDelayAfterLoss = 5.0f;

void SetObjectActive(Component* c, bool active) {
  if (c) c->GetGameObject()->SetActive(active);
}

}  // namespace

std::string PopupBuffItem::ActiveSceneName() {
  Scene* scene = SceneManager::GetActiveScene();
  return scene ? scene->Name() : std::string();
}

// With no active scene this is false, so the popup behaves as it does after a loss.
bool PopupBuffItem::OnHomeScreen() { return ActiveSceneName() == kHomeScene; }

void PopupBuffItem::LoadSceneBehindBar(const std::string& scene) {
  if (SceneController* scenes = SceneController::GetInstance())
    scenes->LoadSceneWithOnlyShowLoadingBar(scene);
  else
    Log::Error("PopupBuffItem: no SceneController to load '{}'; the first scene must run first", scene);
}

// Does not call PopupBase::OnOpen, so the camera and panel steps are repeated here. No thanks is
// set to zero scale before its timer starts, and the two retry buttons stay inactive until
// ClosePopupBuffItem turns them on.
void PopupBuffItem::OnOpen() {
  reward_popups::ShowNativeAds();
  if (PopupController* popups = PopupController::GetInstance()) popups->GetMainCameraOnSceneWithScreenSpaceCameraMode();
  SetObjectActive(buttonHome.Get(), false);
  SetObjectActive(buttonTryAgain.Get(), false);
  if (Button* noThanks = buttonNoThanks.Get()) {
    noThanks->interactable = true;
    noThanks->GetTransform()->SetLocalScale(Vector3(0.0f));
  }
  const bool home = OnHomeScreen();
  if (GameObject* start = textStart.Get()) start->SetActive(home);
  if (GameObject* retry = textTryAgain.Get()) retry->SetActive(!home);
  showButtonNoThanksRoutine = StartCoroutine(IEShowButtonNoThanks(NoThanksDelay()));
  if (MotusController* m = motusController.Get()) m->Scale(0, Ease::OutBack);
}

void PopupBuffItem::OnReopen() {
  // The offers and the step stay as the player left them; only a No thanks still to be
  // revealed needs its timer again, as the hiding stopped it.
  reward_popups::ShowNativeAds();
  ScaleIn();
  // The delay starts over in full: hidden 2 s into the 5 s after a loss, No thanks appears 5 s
  // after the popup returns, not 3 s. In the Retry and Done steps there is no offer left to
  // decline, so no timer starts.
  if (step == Step::Offer && !noThanksRevealed)
    showButtonNoThanksRoutine = StartCoroutine(IEShowButtonNoThanks(NoThanksDelay()));
}

float PopupBuffItem::NoThanksDelay() { return OnHomeScreen() ? kNoThanksDelayHome : kNoThanksDelayAfterLoss; }

Routine PopupBuffItem::IEShowButtonNoThanks(float delay) {
  co_await WaitForSeconds{delay};
  // Set even when the button has no tween controller, so a later reopen does not start the wait
  // again.
  noThanksRevealed = true;
  if (MotusController* m = buttonNothanksMotusController.Get()) m->Scale(0, Ease::OutBack);
}

// Moves straight to Done. A caller with another step ahead must set it afterwards, as No thanks
// does with Retry. The claim does not mark the popup as closing, so the caller can still use
// ActionClose.
bool PopupBuffItem::TakeOfferChoice() {
  if (IsClosing() || step != Step::Offer) return false;
  step = Step::Done;
  return true;
}

void PopupBuffItem::ActionClickButtonNothanks() {
  // The button is at zero scale until revealed, so only a choice already made stops it.
  if (!TakeOfferChoice()) return;
  if (Button* noThanks = buttonNoThanks.Get()) noThanks->interactable = false;
  // At home the step stays Done and the normal close follows; the level loader runs from
  // DestoryObj once the panel is out.
  if (OnHomeScreen()) {
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionClickStartNoItem();
    ActionClose();
    return;
  }
  // Opens the second choice while its buttons are still inactive; they can be pressed only after
  // the offers have scaled out and `next` has run.
  step = Step::Retry;
  Ref<PopupBuffItem> self(this);
  auto next = [self] {
    if (PopupBuffItem* p = self.Get()) p->ClosePopupBuffItem();
  };
  if (MotusController* offers = buffItemMotusController.Get())
    offers->Scale(1, Ease::InBack, next);
  else
    next();
}

// Turns the offers' object off and activates both buttons before scaling them in, since their
// objects have been inactive since OnOpen.
void PopupBuffItem::ClosePopupBuffItem() {
  if (MotusController* offers = buffItemMotusController.Get())
    if (Transform* panel = offers->GetOwner()) panel->GetGameObject()->SetActive(false);
  SetObjectActive(buttonHome.Get(), true);
  SetObjectActive(buttonTryAgain.Get(), true);
  if (MotusController* retry = buttonTryAgainMotusController.Get()) retry->Scale(0, Ease::OutBack);
  if (MotusController* home = buttonHomeMotusController.Get()) home->Scale(0, Ease::OutBack);
}

void PopupBuffItem::ActionClickButtonTryAgain() { LeaveAfterLoss(false); }

void PopupBuffItem::ActionClickButtonHome() { LeaveAfterLoss(true); }

// This path never calls ActionClose, so IsClosing stays false through it and `step` alone stops a
// second press.
void PopupBuffItem::LeaveAfterLoss(bool toHome) {
  if (IsClosing() || step != Step::Retry) return;
  step = Step::Done;
  if (Button* home = buttonHome.Get()) home->interactable = false;
  if (Button* retry = buttonTryAgain.Get()) retry->interactable = false;
  if (TrackingManager* tracking = TrackingManager::GetInstance()) {
    if (toHome)
      tracking->ActionBackHomeWhenPopupBuffItemRetryGameShowing();
    else
      tracking->ActionClickRetryNoItem();
  }
  Ref<PopupBuffItem> self(this);
  // Last link of the chain. `toHome` is captured by value because this function has normally
  // returned by the time the tween ends. The popup's object is destroyed only after the scene load
  // has been asked for.
  auto end = [self, toHome] {
    PopupBuffItem* p = self.Get();
    if (!p) return;
    if (PopupController* popups = PopupController::GetInstance()) popups->CloseBgPopup();
    // The race scene's name is read now, as the popup goes.
    LoadSceneBehindBar(toHome ? std::string(kHomeScene) : ActiveSceneName());
    Destroy(p->GetGameObject());
  };
  // Middle link: runs when the pressed button has scaled out, then scales the panel out and hands
  // over to `end`.
  auto panelOut = [self, end] {
    PopupBuffItem* p = self.Get();
    if (!p) return;
    if (MotusController* m = p->motusController.Get())
      m->Scale(1, Ease::InBack, end);
    else
      end();
  };
  // The pressed button leads the chain. For Home, the Home button goes to target 1, then the
  // panel, then the home scene loads. The Try again button shrinks alongside without a callback,
  // so the load is asked for once.
  MotusController* first = (toHome ? buttonHomeMotusController : buttonTryAgainMotusController).Get();
  MotusController* second = (toHome ? buttonTryAgainMotusController : buttonHomeMotusController).Get();
  if (first)
    first->Scale(1, Ease::InBack, panelOut);
  else
    panelOut();
  if (second) second->Scale(1, Ease::InBack);
}

void PopupBuffItem::ActionClose() {
  if (IsClosing()) return;
  if (Button* noThanks = buttonNoThanks.Get()) noThanks->interactable = false;
  PopupBase::ActionClose();
}

// The loader runs before the base step, which destroys the object that holds it. In a race scene a
// loader that was handed over is left uncalled.
void PopupBuffItem::DestoryObj() {
  if (OnHomeScreen() && actionLoadScene) actionLoadScene();
  PopupBase::DestoryObj();
}

/*
 * Runs a round of watching ads, spinning, then doubling or declining the win, with each step
 * bringing in the button for the next. The ad counter and the gold live in PlayerPrefs and are
 * written as soon as they change; the members and labels only follow them. Buttons that appear
 * after a delay are revealed by routines, and the due flags let OnReopen start those again. Ad and
 * spin callbacks can arrive after the popup has gone, so they hold a Ref and test it before
 * touching members. A close during a spin is put off until the spin's completion callback.
 */
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Popup/RewardPopups.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupSpinWheelGold, PopupBase);
FL_METHOD(PopupSpinWheelGold, AddGold);
FL_METHOD(PopupSpinWheelGold, ActionClickWatchAdsToSpin);
FL_METHOD(PopupSpinWheelGold, ActionClickSpin);
FL_METHOD(PopupSpinWheelGold, ActionClickDoubleGold);
FL_METHOD(PopupSpinWheelGold, ActionClickNoThanks);
void PopupSpinWheelGold::Reflect(FieldBuilder<PopupSpinWheelGold>& f) {
  f.Field("buttonWatchAdsToSpin", &PopupSpinWheelGold::buttonWatchAdsToSpin)
      .Field("motusControllerButtonWatchAdsToSpin", &PopupSpinWheelGold::motusControllerButtonWatchAdsToSpin)
      .Field("buttonSpin", &PopupSpinWheelGold::buttonSpin)
      .Field("motusControllerButtonSpin", &PopupSpinWheelGold::motusControllerButtonSpin)
      .Field("buttonDoubleGold", &PopupSpinWheelGold::buttonDoubleGold)
      .Field("motusControllerButtonDoubleGold", &PopupSpinWheelGold::motusControllerButtonDoubleGold)
      .Field("buttonNoThanks", &PopupSpinWheelGold::buttonNoThanks)
      .Field("motusControllerButtonNoThanks", &PopupSpinWheelGold::motusControllerButtonNoThanks)
      .Field("textGold", &PopupSpinWheelGold::textGold)
      .Field("textNumberWatchAdsNeedToSpin", &PopupSpinWheelGold::textNumberWatchAdsNeedToSpin)
      .Field("wheelController", &PopupSpinWheelGold::wheelController)
      .Field("buttonBackHome", &PopupSpinWheelGold::buttonBackHome);
}

namespace {
// Every button tween of the wheel bounces, in and out.
void Bounce(MotusController* m, int index) {
  if (m) m->Scale(index, Ease::OutBack);
}
void Interactable(Button* b, bool on) {
  if (b) b->interactable = on;
}
// Reads the stored total afresh for each addition, so it does not depend on what the labels show.
void AddStoredGold(int gold) { PlayerPrefs::SetInt(KesmarsType::Gold, reward_popups::StoredGold() + gold); }
}  // namespace

// Does the camera mode and the scale-in itself instead of calling the base's OnOpen. With a stored
// count of 2 the spin button comes in at once; with 0 or 1 the ad button does.
void PopupSpinWheelGold::OnOpen() {
  reward_popups::ShowNativeAds();
  reward_popups::LoadBannerCollap();
  if (PopupController* popups = PopupController::GetInstance()) popups->GetMainCameraOnSceneWithScreenSpaceCameraMode();
  if (textGold) textGold->text = std::to_string(reward_popups::StoredGold());
  countNumberWatchAdsToSpin = PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin);
  WriteCounter();
  if (countNumberWatchAdsToSpin == 2)
    Bounce(motusControllerButtonSpin.Get(), 0);
  else
    Bounce(motusControllerButtonWatchAdsToSpin.Get(), 0);
  if (MotusController* m = motusController.Get()) m->Scale(0, Ease::OutBack);
}

void PopupSpinWheelGold::OnReopen() {
  reward_popups::ShowNativeAds();
  ScaleIn();
  // A count-up cut short by the hiding: the labels show the stored gold.
  const int gold = reward_popups::StoredGold();
  if (textGold) textGold->text = std::to_string(gold);
  reward_popups::SetTextGoldLabels(gold);
  // A routine stopped by the hiding never revealed its button, so it starts again with its full
  // delay.
  if (spinButtonDue) StartCoroutine(IEShowButtonSpinWithDelay());
  if (noThanksDue) showButtonNoThanksRoutine = StartCoroutine(IEShowButtonNoThanks());
}

void PopupSpinWheelGold::WriteCounter() {
  if (textNumberWatchAdsNeedToSpin)
    textNumberWatchAdsNeedToSpin->text =
        std::to_string(countNumberWatchAdsToSpin) + "/" + std::to_string(numberWatchAdsToSpin);
}

void PopupSpinWheelGold::SetUpPopupSpinWheelFinishGame() {
  isFinishGame = true;
  if (buttonBackHome) buttonBackHome->GetGameObject()->SetActive(false);
}

// The button goes off before the ad is requested, so a second press cannot ask for another ad
// meanwhile; it comes back on when no ad can be shown.
void PopupSpinWheelGold::ActionClickWatchAdsToSpin() {
  if (IsClosing()) return;
  Interactable(buttonWatchAdsToSpin.Get(), false);
  AdsController* ads = AdsController::GetInstance();
  if (!ads || !ads->CanShowRewardAd()) {
    Log::Error("PopupSpinWheelGold: no ads controller; the ad counter stays");
    Interactable(buttonWatchAdsToSpin.Get(), true);
    return;
  }
  Ref<PopupSpinWheelGold> self(this);
  ads->ShowRewardAd([self] {
    PopupSpinWheelGold* p = self.Get();
    if (!p || p->IsClosing()) {
      // The popup went while the ad played: the ad still counts toward the next spin.
      PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin,
                          std::min(2, PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin) + 1));
      return;
    }
    // The first ad takes the counter from 0 to 1, shows "1/2" and enables the button again. The
    // second makes it 2, which retires the ad button and brings in the spin button.
    p->countNumberWatchAdsToSpin += 1;
    PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, p->countNumberWatchAdsToSpin);
    p->WriteCounter();
    if (p->countNumberWatchAdsToSpin != p->numberWatchAdsToSpin) {
      Interactable(p->buttonWatchAdsToSpin.Get(), true);
      return;
    }
    Bounce(p->motusControllerButtonWatchAdsToSpin.Get(), 1);
    // Set before the routine starts, so a hiding during its delay leaves the flag for OnReopen to
    // find.
    p->spinButtonDue = true;
    p->StartCoroutine(p->IEShowButtonSpinWithDelay());
  });
}

Routine PopupSpinWheelGold::IEShowButtonSpinWithDelay() {
  co_await WaitForSeconds{0.3f};
  // Cleared only after the wait: from here on the button is revealed and needs no second routine.
  spinButtonDue = false;
  Interactable(buttonSpin.Get(), true);
  Bounce(motusControllerButtonSpin.Get(), 0);
}

void PopupSpinWheelGold::ActionClickSpin() {
  if (IsClosing()) return;
  FortuneWheel* wheel = wheelController.Get();
  if (!wheel) {
    Log::Error("PopupSpinWheelGold: no wheel; the spin button does nothing");
    return;
  }
  // A press during a spin is ignored, so one payment cannot start two spins.
  if (wheel->IsSpinning()) return;
  Interactable(buttonSpin.Get(), false);
  Bounce(motusControllerButtonSpin.Get(), 1);
  Ref<PopupSpinWheelGold> self(this);
  actionShowButtonDoubleGold = [self] {
    if (PopupSpinWheelGold* p = self.Get()) p->ShowButtonDoubleGold();
  };
  wheel->Spin(actionShowButtonDoubleGold);
  // The count is kept before it is zeroed, because OnRemoved needs it to give the ads back. With 2
  // ads watched, `countAtSpin` is 2 while the stored counter is already 0.
  countAtSpin = countNumberWatchAdsToSpin;
  spinUnpaid = true;
  countNumberWatchAdsToSpin = 0;
  PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, 0);
}

// The win has arrived, so the spin counts as paid out and OnRemoved no longer returns the ads. The
// amount is remembered for the doubling.
void PopupSpinWheelGold::AddGold(int gold) {
  spinUnpaid = false;
  goldX2 = gold;
  AddGoldAndCountUp(gold);
}

void PopupSpinWheelGold::AddGoldAndCountUp(int gold) {
  // Stored here, not in the count-up: a routine does not start on a wheel a lost
  // connection has hidden, and the gold must not depend on the labels' animation.
  const int start = reward_popups::StoredGold();
  // `start` was read before this addition, since the labels count from the old total. With 100
  // stored and a win of 50, 150 is stored now and the labels run from 100 to 150.
  AddStoredGold(gold);
  if (GetGameObject()->ActiveInHierarchy()) {
    StartCoroutine(IEAddGold(start, gold, 2.0f));
    return;
  }
  // Hidden: no count-up; the labels show the stored gold (again when it is shown).
  if (textGold) textGold->text = std::to_string(start + gold);
  reward_popups::SetTextGoldLabels(start + gold);
}

// A spin that had used 2 ads and is cut off before its win puts 2 back in the stored counter.
// Clearing the flag keeps a second call from writing it again.
void PopupSpinWheelGold::OnRemoved() {
  // Taken down before the spin's win arrived: the ads that paid for it still count.
  if (spinUnpaid) PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, countAtSpin);
  spinUnpaid = false;
}

Routine PopupSpinWheelGold::IEAddGold(int start, int gold, float duration) {
  // Only the labels: the gold is already stored.
  float t = 0;
  // Takes about twenty steps for 2 s. From 100 with 50 to add, the first step has t = 0.1 and
  // shows floor(102.5), that is 102. The clamp keeps a last step past the duration from
  // overshooting the total.
  while (t < duration) {
    t += 0.1f;
    const int shown = static_cast<int>(
        std::floor(static_cast<float>(start) + static_cast<float>(gold) * std::clamp(t / duration, 0.0f, 1.0f)));
    const std::string text = std::to_string(shown);
    if (textGold) textGold->text = text;
    reward_popups::SetFirstTextGoldLabel(text);
    co_await WaitForSeconds{0.1f};
  }
  // Written from integers, so no rounding of the float steps remains in the final number.
  if (textGold) textGold->text = std::to_string(start + gold);
}

// Called by the wheel through the callback given to Spin. A close put off during the spin takes
// precedence over offering the doubling.
void PopupSpinWheelGold::ShowButtonDoubleGold() {
  spinUnpaid = false;
  if (closeWhenSpinEnds) {
    // The close asked for during the spin goes ahead now that the win is stored.
    closeWhenSpinEnds = false;
    ActionClose();
    return;
  }
  if (IsClosing()) return;
  Interactable(buttonDoubleGold.Get(), true);
  Bounce(motusControllerButtonDoubleGold.Get(), 0);
  // The doubling is offered at once, while declining waits for the routine; the flag lets a
  // reopened popup start that wait again.
  noThanksDue = true;
  showButtonNoThanksRoutine = StartCoroutine(IEShowButtonNoThanks());
}

Routine PopupSpinWheelGold::IEShowButtonNoThanks() {
  co_await WaitForSeconds{2.0f};
  noThanksDue = false;
  if (buttonNoThanks) {
    buttonNoThanks->GetGameObject()->SetActive(true);
    buttonNoThanks->interactable = true;
  }
  Bounce(motusControllerButtonNoThanks.Get(), 0);
}

// Clears the due flag too, otherwise OnReopen would bring the button back after it was called off.
// Does nothing more when no routine handle is held.
void PopupSpinWheelGold::StopNoThanksRoutine() {
  noThanksDue = false;
  if (!showButtonNoThanksRoutine) return;
  StopCoroutine(showButtonNoThanksRoutine);
  showButtonNoThanksRoutine = {};
}

void PopupSpinWheelGold::ActionClickDoubleGold() {
  if (IsClosing()) return;
  Interactable(buttonDoubleGold.Get(), false);
  // The doubling is one choice: No thanks no longer answers once it is pressed.
  Interactable(buttonNoThanks.Get(), false);
  // Without this the pending routine would enable No thanks again after the doubling was chosen.
  StopNoThanksRoutine();
  AdsController* ads = AdsController::GetInstance();
  if (!ads || !ads->CanShowRewardAd()) {
    Log::Error("PopupSpinWheelGold: no ads controller; the win is not doubled");
    Interactable(buttonDoubleGold.Get(), true);
    return;
  }
  Ref<PopupSpinWheelGold> self(this);
  // Copied by value, so the callback can pay the win even when the popup is gone and its members
  // cannot be read.
  const int win = goldX2;
  ads->ShowRewardAd([self, win] {
    // Reported before the popup is tested, so the doubling is tracked whether or not the popup is
    // still there.
    if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->ActionClickDoubleGold(win);
    PopupSpinWheelGold* p = self.Get();
    if (!p || p->IsClosing()) {
      // The popup went while the ad played: the doubling is still paid.
      AddStoredGold(win);
      reward_popups::SetTextGoldLabels(reward_popups::StoredGold());
      return;
    }
    p->StopNoThanksRoutine();
    p->AddGoldAndCountUp(win);
    Bounce(p->motusControllerButtonDoubleGold.Get(), 1);
    Bounce(p->motusControllerButtonNoThanks.Get(), 1);
    // After a race the popup leaves for home at once; ActionClose then ends the count-up on the
    // stored total. Otherwise a new round of ads begins.
    if (!p->isFinishGame)
      p->StartCoroutine(p->IEShowButtonWatchAdsToSpin());
    else
      p->GoHome();
  });
}

// After a spin the member is 0, so the label returns to "0/2" as the ad button comes in.
Routine PopupSpinWheelGold::IEShowButtonWatchAdsToSpin() {
  co_await WaitForSeconds{0.3f};
  PlayerPrefs::SetInt(KesmarsType::CountNumberWatchAdsToSpin, countNumberWatchAdsToSpin);
  WriteCounter();
  Interactable(buttonWatchAdsToSpin.Get(), true);
  Bounce(motusControllerButtonWatchAdsToSpin.Get(), 0);
}

// Declining keeps the win already stored. After a race it leads home; otherwise the doubling
// button goes and the ad button returns for another round.
void PopupSpinWheelGold::ActionClickNoThanks() {
  if (IsClosing()) return;
  Interactable(buttonNoThanks.Get(), false);
  Bounce(motusControllerButtonNoThanks.Get(), 1);
  if (isFinishGame) {
    GoHome();
    return;
  }
  Interactable(buttonDoubleGold.Get(), false);
  Bounce(motusControllerButtonDoubleGold.Get(), 1);
  Interactable(buttonWatchAdsToSpin.Get(), true);
  Bounce(motusControllerButtonWatchAdsToSpin.Get(), 0);
  // The counter is taken from storage again, so the member and the label match what the next ad
  // will add to.
  countNumberWatchAdsToSpin = PlayerPrefs::GetInt(KesmarsType::CountNumberWatchAdsToSpin);
  WriteCounter();
}

// Closes even without a scene controller, so the player is not left on a finished wheel.
void PopupSpinWheelGold::GoHome() {
  if (SceneController* scenes = SceneController::GetInstance())
    scenes->LoadSceneWithOnlyShowLoadingBar("HomeScene");
  else
    Log::Error("PopupSpinWheelGold: no scene controller; the wheel closes where it is");
  ActionClose();
}

void PopupSpinWheelGold::ActionClose() {
  if (IsClosing()) return;
  // Only notes the request while the wheel turns; ShowButtonDoubleGold calls ActionClose again
  // when the spin completes.
  if (FortuneWheel* wheel = wheelController.Get(); wheel && wheel->IsSpinning()) {
    closeWhenSpinEnds = true;
    return;
  }
  // A count-up cut short leaves the labels on the stored gold.
  StopAllCoroutines();
  // The routine behind this handle was just stopped, so the handle is dropped to keep
  // StopNoThanksRoutine from using it.
  showButtonNoThanksRoutine = {};
  const int gold = reward_popups::StoredGold();
  if (textGold) textGold->text = std::to_string(gold);
  reward_popups::SetTextGoldLabels(gold);
  PopupBase::ActionClose();
}

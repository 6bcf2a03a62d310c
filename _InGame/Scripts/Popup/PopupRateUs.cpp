/*
 * Shows the rating prompt on top of the shared popup open and close. ActionRateNow records the
 * answer, opens the store page and then closes; ActionClose on its own records nothing.
 */
#include "_InGame/Scripts/Popup/PopupRateUs.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "_InGame/Scripts/Popup/StorePage.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupRateUs, PopupBase);
FL_METHOD(PopupRateUs, ActionRateNow);
void PopupRateUs::Reflect(FieldBuilder<PopupRateUs>& f) {
  f.Field("btnLater", &PopupRateUs::btnLater).Field("btnRateNow", &PopupRateUs::btnRateNow);
}

void PopupRateUs::OnOpen() {
  if (AdsController* ads = AdsController::GetInstance())
    if (NativeAdsObject* native = ads->NativeAdsObject()) native->ShowNativeAds();
  if (Button* later = btnLater.Get()) later->interactable = true;
  if (Button* rate = btnRateNow.Get()) rate->interactable = true;
  PopupBase::OnOpen();
}

void PopupRateUs::ActionRateNow() {
  // A press while the panel scales out stops here, so the store page is not opened a second time.
  if (IsClosing()) return;
  if (Button* rate = btnRateNow.Get()) rate->interactable = false;
  // Stored before the store page opens, so the answer is already set when the player is sent
  // there.
  PlayerPrefs::SetInt(KesmarsType::RateUs, 1);
  StorePage::Open();
  ActionClose();
}

void PopupRateUs::ActionClose() {
  if (IsClosing()) return;
  if (Button* later = btnLater.Get()) later->interactable = false;
  PopupBase::ActionClose();
}

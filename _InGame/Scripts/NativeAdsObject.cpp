#include "_InGame/Scripts/NativeAdsObject.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Tracking/RemoteConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

FL_REGISTER(NativeAdsObject, Behaviour);
void NativeAdsObject::Reflect(FieldBuilder<NativeAdsObject>& f) {
  f.Field("adNativePanel", &NativeAdsObject::adNativePanel)
      .Field("adIcon", &NativeAdsObject::adIcon)
      .Field("adChoices", &NativeAdsObject::adChoices)
      .Field("adNativeHeadline", &NativeAdsObject::adNativeHeadline)
      .Field("adNativeCallToAction", &NativeAdsObject::adNativeCallToAction)
      .Field("adAdvertiser", &NativeAdsObject::adAdvertiser);
}

bool NativeAdsObject::IsWaitingForNativeAds() const {
  Runtime* rt = Runtime::Current();
  return waiting_ && rt && rt->Routines().IsRunning(waiting_);
}

void NativeAdsObject::ShowNativeAds() {
  const RemoteConfigData* remote = RemoteConfigData::GetInstance();
  if (remote && !remote->isAdsAvailable) return;
  Log::Info("Call function ShowNativeAds");
  if (isShowingNativeAds) return;
  // A wait already runs (a load is pending, maybe offline for long): it fills the panel
  // for every screen that asked.
  if (IsWaitingForNativeAds()) return;
  waiting_ = StartCoroutine(IEWaitForLoadNativeAds());
}

Routine NativeAdsObject::IEWaitForLoadNativeAds() {
  for (;;) {
    AdsController* ads = AdsController::GetInstance();
    if (!ads) {
      Log::Error("NativeAdsObject: no AdsController in this run; the panel stays hidden");
      co_return;
    }
    if (!ads->isLoadingNativeAds) {
      ads->ShowNativeAds(adNativePanel.Get(), adIcon.Get(), adChoices.Get(), adNativeHeadline.Get(),
                         adNativeCallToAction.Get(), adAdvertiser.Get());
      co_return;
    }
    co_await WaitForSeconds{0.5f};
  }
}

void NativeAdsObject::HideNativeAds() {
  isShowingNativeAds = false;
  // A wait started on a screen that has gone (the home screen while a native load was
  // pending) must not switch the panel on over the race that hid it: the panel lives on
  // the persistent ads controller, so the wait would outlive that screen.
  if (IsWaitingForNativeAds()) StopCoroutine(waiting_);
  waiting_ = {};
  if (GameObject* panel = adNativePanel.Get()) panel->SetActive(false);
}

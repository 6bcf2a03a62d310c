// The native-ad panel: the ad's icon, AdChoices logo, headline, call to action and
// advertiser laid out by the game. It lives with the ads controller for the whole
// process; popups and the home screen show it when they open, the in-race screen hides
// it. A show waits while a native load is pending and then fills the panel from the
// loaded ad.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class NativeAdsObject : public engine::Behaviour {
  FL_OBJECT(NativeAdsObject)
 public:
  engine::Ref<engine::GameObject> adNativePanel;
  engine::Ref<engine::Image> adIcon;
  engine::Ref<engine::Image> adChoices;
  engine::Ref<engine::Text> adNativeHeadline;
  engine::Ref<engine::Text> adNativeCallToAction;
  engine::Ref<engine::Text> adAdvertiser;
  // The panel has been filled and shown.
  bool isShowingNativeAds = false;

  // Shows the panel once a native ad is there; nothing with the remote ads switch off.
  // One wait at a time, however many screens ask while a load is pending.
  void ShowNativeAds();
  void HideNativeAds();
  bool IsWaitingForNativeAds() const;

 private:
  engine::Routine IEWaitForLoadNativeAds();
  engine::Coroutine waiting_;
};

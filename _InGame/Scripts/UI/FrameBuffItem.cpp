#include "_InGame/Scripts/UI/FrameBuffItem.h"

#include <string>

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Popup/PopupBuffItem.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(FrameBuffItem, Behaviour);
FL_METHOD(FrameBuffItem, ActionClickButtonWatchAds);
void FrameBuffItem::Reflect(FieldBuilder<FrameBuffItem>& f) {
  f.Field("buffType", &FrameBuffItem::buffType).Field("buttonWatchAds", &FrameBuffItem::buttonWatchAds);
}

namespace {

std::string BuffName(BuffType type) {
  const auto& names = EnumNames<BuffType>::names;
  const auto i = static_cast<size_t>(type);
  return i < names.size() ? names[i] : std::to_string(static_cast<int>(type));
}

}  // namespace

void FrameBuffItem::ActionClickButtonWatchAds() {
  PopupBuffItem* popup = GetComponentInParent<PopupBuffItem>();
  if (!popup) {
    Log::Error("FrameBuffItem on '{}' is not inside a buff popup; the offer does nothing", GetGameObject()->Name());
    return;
  }
  // One choice per offer: a second buff, or a buff after No thanks, is not taken.
  if (!popup->TakeOfferChoice()) return;
  if (Button* button = buttonWatchAds.Get()) button->interactable = false;
  AdsController* ads = AdsController::GetInstance();
  if (!ads) {
    Log::Error("FrameBuffItem: no AdsController; the buff is given without an ad");
    GiveReward(*popup);
    return;
  }
  if (!ads->CanShowRewardAd()) return;
  // The ad may close after the popup or this frame has gone (a scene change): then the
  // reward has nothing left to act for.
  Ref<FrameBuffItem> self(this);
  Ref<PopupBuffItem> owner(popup);
  ads->ShowRewardAd([self, owner] {
    FrameBuffItem* frame = self.Get();
    PopupBuffItem* p = owner.Get();
    if (!frame || !p) {
      Log::Info("FrameBuffItem: the buff popup has gone before its ad closed; no buff is given");
      return;
    }
    frame->GiveReward(*p);
  });
}

void FrameBuffItem::GiveReward(PopupBuffItem& popup) {
  if (buffType != BuffType::None) PlayerPrefs::SetInt(KesmarsType::BuffType, static_cast<int>(buffType));
  const bool home = PopupBuffItem::OnHomeScreen();
  if (PopupController* popups = PopupController::GetInstance()) popups->ClosePopup<PopupBuffItem>();
  // Hidden by a lost connection, the popup is off the shown list: it is closed all the
  // same, and its close (the race on the home screen) ends once the notice goes.
  popup.ActionClose();
  TrackingManager* tracking = TrackingManager::GetInstance();
  if (home) {
    // The race loads from the popup's close step, once its scale-out has ended.
    if (tracking) tracking->ActionClickStartWithItem(BuffName(buffType));
    return;
  }
  if (tracking) tracking->ActionClickRetryWithItem(BuffName(buffType));
  PopupBuffItem::LoadSceneBehindBar(PopupBuffItem::ActiveSceneName());
}

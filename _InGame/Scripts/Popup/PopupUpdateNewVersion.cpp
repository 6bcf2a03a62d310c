/*
 * Enables the update button on opening and, on a press, reports the version, opens the store page
 * and closes.
 */
#include "_InGame/Scripts/Popup/PopupUpdateNewVersion.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Manager/GameManager.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "_InGame/Scripts/Popup/StorePage.h"
#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(PopupUpdateNewVersion, PopupBase);
FL_METHOD(PopupUpdateNewVersion, ActionUpdate);
void PopupUpdateNewVersion::Reflect(FieldBuilder<PopupUpdateNewVersion>& f) {
  f.Field("btnUpdate", &PopupUpdateNewVersion::btnUpdate);
}

void PopupUpdateNewVersion::OnOpen() {
  if (AdsController* ads = AdsController::GetInstance())
    if (NativeAdsObject* native = ads->NativeAdsObject()) native->ShowNativeAds();
  if (Button* update = btnUpdate.Get()) update->interactable = true;
  PopupBase::OnOpen();
}

// The closing test keeps a second press from reporting and opening the store page again.
void PopupUpdateNewVersion::ActionUpdate() {
  if (IsClosing()) return;
  GameManager* game = GameManager::GetInstance();
  // Without a game manager the event is still sent, with an empty version.
  if (TrackingManager* tracking = TrackingManager::GetInstance())
    tracking->ActionUpdateNewVersion(game ? game->newVersionApp : std::string());
  if (Button* update = btnUpdate.Get()) update->interactable = false;
  StorePage::Open();
  // Comes last, since IsClosing would otherwise already hold during the steps above.
  ActionClose();
}

// The no-network popup: no buttons, over the dim background, put up by the popup
// manager's watchdog when the probe fails. It probes every second; once online it
// fetches the remote switches again when they were never read, reloads every ad format
// and closes itself. However it goes, the manager's watchdog runs again.
//
// Its dim background takes every press, so the player cannot steer while it is up: a
// race running under it is paused (as a ground interstitial pauses it) and plays on when
// the popup goes.
#pragma once

#include "_InGame/Scripts/Popup/PopupBase.h"

class GamePlayManager;

class PopupRequireNetwork : public PopupBase {
  FL_OBJECT(PopupRequireNetwork)
 public:
  void ActionClose() override;
  // Does nothing; nothing calls it.
  void SetActionClose() {}

 protected:
  void OnOpen() override;
  void DestoryObj() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Probes every second until online, then restarts the ads and closes the popup.
  engine::Routine ReloadAds();

  engine::Ref<engine::GameObject> popupRequire;
  // ReloadAds found the connection back.
  bool reconnected = false;
  // The manager has been told that this popup went.
  bool reported = false;
  // The race this popup paused, to play on when it goes.
  engine::Ref<GamePlayManager> pausedRace;
  // Pauses a running race under the popup; races that reach Play meanwhile (the intro's
  // end, an interstitial closed) are caught in the next frame.
  void PauseTheRace();
  void PlayOnTheRace();
};

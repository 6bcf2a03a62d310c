// Asks the player to update: shown by the popup manager's one-time new-version check
// when the remote configuration names a newer version. Update sends
// "action_update_new_version" with that version, opens the store page and closes.
#pragma once

#include "_InGame/Scripts/Popup/PopupBase.h"
#include "engine/ui/Button.h"

class PopupUpdateNewVersion : public PopupBase {
  FL_OBJECT(PopupUpdateNewVersion)
 public:
  void ActionUpdate();

 protected:
  void OnOpen() override;

 private:
  engine::Ref<engine::Button> btnUpdate;
};

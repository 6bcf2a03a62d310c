// The home screen's canvas: the player's name (typed into the input field, kept under
// "NameUser"), the level and gold labels, the settings, shop and spin buttons, and tap
// to start, which slides the panels away, offers a buff and then loads the race of the
// current level.
//
// A typed name is kept to kNameLimit characters with control characters taken out, and
// every label showing it draws it as plain text (a name never opens a colour tag).
//
// The popups later screens add are opened from here by class, with the dim background:
//   ActionOpenSettingHome -> PopupSettingHome, ActionOpenShopSkinHome -> PopupShopSkin,
//   ActionOpenSpin -> PopupSpinWheelGold.
//
// Template: assets/templates/UI/UICanvasHome.json (written by tools/ui/make_ui.py).
#pragma once

#include <functional>
#include <string>

#include "_InGame/Scripts/Controller/MotusController.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class UICanvasHome : public engine::Behaviour {
  FL_OBJECT(UICanvasHome)
 public:
  // The longest name kept, in characters.
  static constexpr int kNameLimit = 20;

  engine::Ref<engine::Button> buttonTapToStart;
  // The panels' tweens: move target 0 is the hidden position, 1 the shown one.
  engine::Ref<MotusController> dOUITop;
  engine::Ref<MotusController> dOUICenter;
  engine::Ref<MotusController> dOUIBottom;
  engine::Ref<engine::Text> textLevel;
  engine::Ref<engine::Text> textGold;
  engine::Ref<engine::InputField> inputFieldNameUser;
  engine::Ref<engine::Text> textNameUserInputField;
  engine::Ref<engine::Text> textNameUserUI;

  // On every change of the input field: stores the name and shows it, unless the field
  // is empty (clearing it keeps the stored name).
  void SetNameUser(const std::string& text);
  void ActionTapToStart();
  // Slides the three panels out; `action` runs when the bottom one has arrived.
  void HideUIHome(std::function<void()> action);
  void ActionOpenSettingHome();
  void ActionOpenShopSkinHome();
  void ActionOpenSpin();

  // The name as it is kept and shown: control characters removed, at most kNameLimit
  // characters (code points).
  static std::string CleanName(const std::string& text);
  // The race scene of the stored level. A level past the end of the table plays the
  // tracks again in order (level n takes row ((n - 1) mod count) + 1); empty when the
  // table has no rows.
  static std::string SceneOfCurrentLevel();
  // Loads SceneOfCurrentLevel behind the loading bar.
  static void LoadCurrentLevel();

 protected:
  void Start() override;

 private:
  // Shows the panels again and lets tap to start answer (no race could be started).
  void ShowUIHomeAgain();
};

/*
 * Runs the home screen: Start restores the player's name, fills the labels and may open the rating
 * popup, and the buttons open the other popups or start a race. A tap to start slides the panels
 * out, then offers a buff, and the popup's load action leads to the scene of the stored level. If
 * no scene can be found, the panels slide back in and the start button works again. The name
 * passes through CleanName both when it is shown and when it is stored, so the two follow the same
 * limit.
 */
#include "_InGame/Scripts/UI/UICanvasHome.h"

#include "_InGame/Scripts/Controller/AdsController.h"
#include "_InGame/Scripts/Controller/PopupController.h"
#include "_InGame/Scripts/Controller/SceneController.h"
#include "_InGame/Scripts/Controller/SoundController.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "_InGame/Scripts/NativeAdsObject.h"
#include "_InGame/Scripts/Popup/PopupBuffItem.h"
#include "_InGame/Scripts/Popup/PopupRateUs.h"
#include "_InGame/Scripts/Popup/PopupSettingHome.h"
#include "_InGame/Scripts/Popup/PopupShopSkin.h"
#include "_InGame/Scripts/Popup/PopupSpinWheelGold.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/MethodRegistry.h"

using namespace engine;

FL_REGISTER(UICanvasHome, Behaviour);
FL_METHOD(UICanvasHome, ActionTapToStart);
FL_METHOD(UICanvasHome, ActionOpenSettingHome);
FL_METHOD(UICanvasHome, ActionOpenShopSkinHome);
FL_METHOD(UICanvasHome, ActionOpenSpin);
void UICanvasHome::Reflect(FieldBuilder<UICanvasHome>& f) {
  f.Field("buttonTapToStart", &UICanvasHome::buttonTapToStart)
      .Field("dOUITop", &UICanvasHome::dOUITop)
      .Field("dOUICenter", &UICanvasHome::dOUICenter)
      .Field("dOUIBottom", &UICanvasHome::dOUIBottom)
      .Field("textLevel", &UICanvasHome::textLevel)
      .Field("textGold", &UICanvasHome::textGold)
      .Field("inputFieldNameUser", &UICanvasHome::inputFieldNameUser)
      .Field("textNameUserInputField", &UICanvasHome::textNameUserInputField)
      .Field("textNameUserUI", &UICanvasHome::textNameUserUI);
}

// The text is decoded first, so the limit counts code points, not bytes, and no character is cut
// in half. Dropped control characters do not use up the limit: "A", a tab and "B" give "AB". The
// result can be empty.
std::string UICanvasHome::CleanName(const std::string& text) {
  std::u32string kept;
  for (char32_t c : DecodeUtf8(text)) {
    // C0 controls, DEL and C1 controls.
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) continue;
    kept.push_back(c);
    if (int(kept.size()) == kNameLimit) break;
  }
  return EncodeUtf8(kept);
}

// An empty result means there is no race to load, and callers must test for it. A row whose level
// matches the stored one wins, wherever it stands in the table.
std::string UICanvasHome::SceneOfCurrentLevel() {
  AssetDataManager* data = AssetDataManager::GetInstance();
  ::LevelAssetData* table = data ? data->LevelAssetData() : nullptr;
  if (!table || table->levelDataModel.listDataLevel.empty()) {
    Log::Error("UICanvasHome: no level table (AssetDataManager's levelAssetData) or no rows in it; no race to load");
    return {};
  }
  const std::vector<DataLevel>& rows = table->levelDataModel.listDataLevel;
  const int level = PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay);
  for (const DataLevel& row : rows)
    if (row.level == level) return row.nameSceneGamePlay;
  // Past the last track the tracks come round again, in order; the stored level keeps
  // counting. A level below 1 (a damaged store) plays the first row.
  const int count = int(rows.size());
  // With 10 rows and no row for level 23, (23 - 1) % 10 is 2, so the third row is played; level 11
  // gives 0 and starts again at the first. The modulo is safe from zero because an empty table has
  // already returned.
  const int index = level >= 1 ? (level - 1) % count : 0;
  Log::Warning("UICanvasHome: level {} has no row in the level table ({} rows); playing row {} ('{}')", level, count,
               index + 1, rows[size_t(index)].nameSceneGamePlay);
  return rows[size_t(index)].nameSceneGamePlay;
}

void UICanvasHome::LoadCurrentLevel() {
  const std::string scene = SceneOfCurrentLevel();
  if (scene.empty()) return;
  if (SceneController* scenes = SceneController::GetInstance())
    scenes->LoadSceneWithOnlyShowLoadingBar(scene);
  else
    Log::Error("UICanvasHome: no SceneController to load '{}'; the first scene must run first", scene);
}

void UICanvasHome::Start() {
  // Drawn by the scene's camera, so the popup canvas (on the same camera, sorted above)
  // covers the home screen and takes its clicks.
  if (Canvas* canvas = GetComponent<Canvas>(); canvas && !canvas->GetWorldCamera())
    canvas->SetWorldCamera(Camera::Main());
  AdsController* ads = AdsController::GetInstance();
  if (NativeAdsObject* native = ads ? ads->NativeAdsObject() : nullptr) native->ShowNativeAds();
  const std::string stored = PlayerPrefs::GetString(KesmarsType::NameUser);
  // A name stored by an older build may be longer or hold control characters: it is
  // shown cleaned, and the store is left as it is until the player types.
  const std::string shown = CleanName(stored);
  InputField* field = inputFieldNameUser.Get();
  if (field) {
    // Set before the text, so the restored name and later typing meet the same limit that
    // CleanName applies.
    field->characterLimit = kNameLimit;
    if (!stored.empty()) field->SetText(shown);
  } else {
    Log::Error("UICanvasHome: no inputFieldNameUser; the name cannot be typed");
  }
  if (Text* label = textNameUserUI.Get()) {
    // The name is the player's own text: with rich text off, tags typed into it show as plain
    // characters and do not style the label.
    label->richText = false;
    label->text = shown;
  }
  if (Text* own = textNameUserInputField.Get()) own->richText = false;
  // Bound after the restore, so the restored name is not stored again.
  if (field) {
    // The listener holds a reference that tests empty once the screen has gone, not a bare
    // pointer.
    Ref<UICanvasHome> self(this);
    field->onValueChanged.AddListener([self](const std::string& text) {
      if (UICanvasHome* home = self.Get()) home->SetNameUser(text);
    });
  }
  // Asked on even levels while the stored RateUs value is 0: level 4 opens the popup, level 5 does
  // not.
  if (PlayerPrefs::GetInt(KesmarsType::RateUs) == 0 &&
      PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay) % 2 == 0) {
    if (PopupController* popups = PopupController::GetInstance()) popups->ShowPopup<PopupRateUs>(true);
  }
  if (ads) ads->LoadBannerCollap();
  if (SoundController* sound = SoundController::GetInstance()) sound->PlayMusic("BgMusic_16");
  if (Text* level = textLevel.Get())
    level->text = "Level " + std::to_string(PlayerPrefs::GetInt(KesmarsType::CurrentLevelGamePlay));
  if (Text* gold = textGold.Get()) gold->text = std::to_string(PlayerPrefs::GetInt(KesmarsType::Gold));
}

void UICanvasHome::SetNameUser(const std::string& text) {
  Text* own = textNameUserInputField.Get();
  // While the field's own text label is missing or empty nothing is stored, so the last stored
  // name stays.
  if (!own || own->text.empty()) return;
  const std::string name = CleanName(text);
  // Only control characters typed: nothing to keep.
  if (name.empty()) return;
  // Written back just when cleaning changed something, and without notifying, or the listener
  // would call this method again from inside itself.
  if (InputField* field = inputFieldNameUser.Get(); field && field->GetText() != name)
    field->SetTextWithoutNotify(name);
  PlayerPrefs::SetString(KesmarsType::NameUser, name);
  if (Text* label = textNameUserUI.Get()) {
    label->richText = false;
    label->text = name;
  }
}

void UICanvasHome::ActionTapToStart() {
  Button* button = buttonTapToStart.Get();
  if (button) {
    // Turned off for the whole slide-out, so a second tap cannot start the sequence twice;
    // ShowUIHomeAgain turns it on again.
    if (!button->interactable) return;
    button->interactable = false;
  }
  Ref<UICanvasHome> self(this);
  HideUIHome([self] {
    PopupController* popups = PopupController::GetInstance();
    PopupBuffItem* popup = popups ? popups->ShowPopup<PopupBuffItem>(true) : nullptr;
    if (popup) {
      popup->actionLoadScene = [self] {
        // Tested here first because LoadCurrentLevel simply returns on an empty name, which would
        // leave the panels out of sight. Neither call needs this screen to be alive still.
        if (!SceneOfCurrentLevel().empty()) return LoadCurrentLevel();
        // No race to load: the home screen comes back rather than staying empty.
        if (UICanvasHome* home = self.Get()) home->ShowUIHomeAgain();
      };
      return;
    }
    Log::Error("UICanvasHome: no buff popup could be shown; the race starts without the offer");
    if (!SceneOfCurrentLevel().empty()) return LoadCurrentLevel();
    if (UICanvasHome* home = self.Get()) home->ShowUIHomeAgain();
  });
}

// The three panels start together, but the action hangs on the bottom one alone, so it must be
// handed to a single move. Without a bottom panel it runs at once, since otherwise the start would
// stop here.
void UICanvasHome::HideUIHome(std::function<void()> action) {
  if (MotusController* center = dOUICenter.Get()) center->Move(0, Ease::InBack);
  if (MotusController* top = dOUITop.Get()) top->Move(0, Ease::InBack);
  if (MotusController* bottom = dOUIBottom.Get()) {
    bottom->Move(0, Ease::InBack, std::move(action));
    return;
  }
  Log::Error("UICanvasHome: no dOUIBottom; the panels' slide-out is not waited for");
  if (action) action();
}

void UICanvasHome::ShowUIHomeAgain() {
  // Reverses HideUIHome: target 1 brings back what target 0 slid out. The events are reset before
  // the new move, and missing panels are skipped.
  for (MotusController* panel : {dOUICenter.Get(), dOUITop.Get(), dOUIBottom.Get()})
    if (panel) {
      panel->ResetEvents();
      panel->Move(1, Ease::OutBack);
    }
  if (Button* button = buttonTapToStart.Get()) button->interactable = true;
}

// Unlike the tap to start, the settings, shop and wheel open over the home panels, which stay
// where they are.
void UICanvasHome::ActionOpenSettingHome() {
  if (PopupController* popups = PopupController::GetInstance())
    popups->ShowPopup<PopupSettingHome>(true);
  else
    Log::Error("UICanvasHome: no PopupController; the settings cannot be shown");
}

void UICanvasHome::ActionOpenShopSkinHome() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ShowPopup<PopupShopSkin>(true);
}

void UICanvasHome::ActionOpenSpin() {
  if (PopupController* popups = PopupController::GetInstance()) popups->ShowPopup<PopupSpinWheelGold>(true);
}

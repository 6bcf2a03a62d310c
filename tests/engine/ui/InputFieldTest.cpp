/*
 * Drives a text field through focus, typing, erasing and the end of an edit, and compares its
 * text, its label and the events it raised. Listeners log each event in order, so a missing or
 * surplus event shows up as a different list. Typed text is queued and takes effect at the next
 * harness step.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/render/Input.h"
#include "engine/ui/InputField.h"

using namespace engine;
using namespace ui_test;

namespace {

// The listeners capture this, so a FieldScene must stay where it was built.
struct FieldScene : UiScene {
  InputField* field;
  Text* label;
  std::vector<std::string> changed, ended, labelAtChange;
  FieldScene() {
    GameObject* go = MakeElement("Name", canvas, {.size = {300, 60}});
    go->AddComponent<Image>();
    label = MakeElement("Text", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->AddComponent<Text>();
    // The label fills the field and lies in front of it; out of the hit test, it leaves the press
    // to the field's image.
    label->raycastTarget = false;
    field = go->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->onValueChanged.AddListener([this](std::string v) {
      changed.push_back(v);
      // Copied during the event, to show whether the label was updated before the listeners ran.
      labelAtChange.push_back(label->text);
    });
    field->onEndEdit.AddListener([this](std::string v) { ended.push_back(v); });
  }
};

TEST(InputFields, TypingHonoursTheLimitAndShowsTheTextBeforeTheEvent) {
  FieldScene s;
  s.field->characterLimit = 4;
  ASSERT_TRUE(s.ui.Type("Canvas/Name", "Sno"));
  EXPECT_TRUE(s.field->IsFocused());
  // With three of four characters used, only the w fits. The rest is dropped, and the whole input
  // raises one event.
  Input::TypeText("wy!");
  s.h.Step();
  EXPECT_EQ(s.field->GetText(), "Snow");
  EXPECT_EQ(s.changed, (std::vector<std::string>{"Sno", "Snow"}));
  EXPECT_EQ(s.labelAtChange, s.changed);  // a listener reading the display sees the new text
  s.ui.PressKey(Key::Backspace);
  EXPECT_EQ(s.field->GetText(), "Sno");
  // Encoded in UTF-8 this letter takes two bytes, so the result is five bytes but four characters.
  Input::TypeText("é");  // a limit counts characters, not bytes
  s.h.Step();
  EXPECT_EQ(s.field->GetText(), "Snoé");
  EXPECT_TRUE(s.ended.empty());
  s.ui.PressKey(Key::Return);
  EXPECT_EQ(s.ended, (std::vector<std::string>{"Snoé"}));
  EXPECT_FALSE(s.field->IsFocused());
  Input::TypeText("x");  // not focused: nothing happens
  s.h.Step();
  EXPECT_EQ(s.field->GetText(), "Snoé");
}

TEST(InputFields, ErasingEverythingAndSettingFromCode) {
  FieldScene s;
  ASSERT_TRUE(s.ui.Type("Canvas/Name", "ab"));
  s.ui.PressKey(Key::Backspace);
  s.ui.PressKey(Key::Backspace);
  s.ui.PressKey(Key::Backspace);  // nothing left to erase: no event
  EXPECT_EQ(s.changed, (std::vector<std::string>{"ab", "a", ""}));
  EXPECT_EQ(s.label->text, "");
  s.field->characterLimit = 3;
  // Setting from code is cut to the limit as well and raises the event with the cut text.
  s.field->SetText("Snowball");
  EXPECT_EQ(s.field->GetText(), "Sno");
  EXPECT_EQ(s.changed.back(), "Sno");
  s.field->SetTextWithoutNotify("Ice");
  EXPECT_EQ(s.label->text, "Ice");
  EXPECT_EQ(s.changed.back(), "Sno");
}

TEST(InputFields, PressingElsewhereEndsTheEditAndLockedFieldsTakeNoFocus) {
  FieldScene s;
  auto& other = s.Button("Other", {.position = {0, -300}});
  ASSERT_TRUE(s.ui.Type("Canvas/Name", "Yeti"));
  ASSERT_TRUE(s.ui.Click("Canvas/Other"));
  EXPECT_EQ(s.ended, (std::vector<std::string>{"Yeti"}));
  EXPECT_EQ(other.clicks, 1);
  s.field->interactable = false;
  // Type succeeds even on a locked field, so the focus and the text have to be checked separately.
  ASSERT_TRUE(s.ui.Type("Canvas/Name", "!"));
  EXPECT_FALSE(s.field->IsFocused());
  EXPECT_EQ(s.field->GetText(), "Yeti");
}

}  // namespace

// InputField: a one-line text entry. Pressing it takes the keyboard focus; typed text
// is added at the end up to characterLimit code points (0: no limit), Backspace takes
// the last one away, Return or pressing elsewhere ends the edit. The text is shown in
// textComponent (updated before onValueChanged runs), the placeholder while it is
// empty, and a blinking caret while focused.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public ISelectHandler {
  FL_OBJECT(InputField)
 public:
  int characterLimit = 0;
  UIEvent<std::string> onValueChanged;
  UIEvent<std::string> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Sets the text (cut to the limit), shows it and raises onValueChanged when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool IsFocused() const { return focused_; }

  Text* TextComponent() const { return textComponent_.Get(); }
  void SetTextComponent(Text* t) { textComponent_ = t; }

  void OnSelect() override;
  void OnDeselect() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Apply(std::string text, bool notify);
  void PlaceCaret();
  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<Image> caret_;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace engine

/*
 * Keeps the edited string in step with its text component, placeholder and caret. Text set by code
 * and text typed by the user both go through Apply, which cuts, stores, shows and then notifies.
 * OnSelect and OnDeselect bound the edit, and Update reads the keyboard only between them.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/UiModule.h"

namespace engine {

FL_REGISTER(InputField, Selectable);
void InputField::Reflect(FieldBuilder<InputField>& f) {
  f.Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("textComponent", &InputField::textComponent_)
      .Field("placeholder", &InputField::placeholder_)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
}

// Shows the text loaded from the scene without raising onValueChanged.
void InputField::Start() { Apply(text_, false); }

// The limit counts code points, so a cut never splits a multi-byte character: with a limit of 3,
// "héllo" becomes "hél", which is 4 bytes. The comparison comes after the cut, so typing past the
// limit is no change, and the event comes last so that handlers see the new text.
bool InputField::Apply(std::string text, bool notify) {
  std::u32string cps = DecodeUtf8(text);
  if (characterLimit > 0 && int(cps.size()) > characterLimit) {
    cps.resize(size_t(characterLimit));
    text = EncodeUtf8(cps);
  }
  bool changed = text != text_;
  text_ = std::move(text);
  if (Text* t = textComponent_.Get()) t->text = text_;
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
  if (changed && notify) onValueChanged.Invoke(text_);
  return changed;
}

void InputField::SetText(const std::string& text) { Apply(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::OnSelect() {
  if (!IsInteractable()) return;
  focused_ = true;
  blink_ = 0;
}

// The focus check keeps onEndEdit to one call per edit and silent for a field that never took
// focus.
void InputField::OnDeselect() {
  if (!focused_) return;
  focused_ = false;
  if (Image* c = caret_.Get()) c->SetEnabled(false);
  onEndEdit.Invoke(text_);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  if (!IsInteractable()) {
    // The selection is cleared only while it is still this object's, so that another element's is
    // left alone.
    if (UiModule* ui = UiModule::Current(); ui && ui->Selected() == GetGameObject()) ui->SetSelected(nullptr);
    return;
  }
  std::u32string cps = DecodeUtf8(text_);
  bool edited = false;
  if (Input::GetKeyDown(Key::Backspace) && !cps.empty()) {
    cps.pop_back();
    edited = true;
  }
  for (char32_t c : DecodeUtf8(Input::InputString()))
    if (c >= 32 && c != 127 && (characterLimit <= 0 || int(cps.size()) < characterLimit)) {
      cps.push_back(c);
      edited = true;
    }
  if (edited) Apply(EncodeUtf8(cps), true);
  if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::Escape)) {
    // Losing the selection ends the edit (onEndEdit), as pressing elsewhere does.
    if (UiModule* ui = UiModule::Current(); ui && ui->Selected() == GetGameObject())
      ui->SetSelected(nullptr);
    else
      OnDeselect();
    return;
  }
  // Unscaled time keeps the caret blinking while game time is paused.
  blink_ += Time::UnscaledDeltaTime();
  PlaceCaret();
}

void InputField::PlaceCaret() {
  Text* t = textComponent_.Get();
  if (!t) return;
  Image* caret = caret_.Get();
  if (!caret) {
    GameObject* go = GameObject::Create("Caret", t->GetTransform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->pivot = {0.0f, 0.5f};
    caret = go->AddComponent<Image>();
    caret->raycastTarget = false;
    caret_ = caret;
  }
  RectTransform* rt = caret->GetRectTransform();
  RectTransform* textRt = t->GetRectTransform();
  float width = textRt ? textRt->ComputePlacement().rect.width : 0;
  auto lines = t->LayoutLines(width);
  float lineWidth = lines.empty() ? 0 : lines.back().width;
  int col = int(t->alignment) % 3;
  float x = col == 0 ? 0 : col == 1 ? 0.5f : 1.0f;
  rt->anchorMin = rt->anchorMax = {x, 0.5f};
  rt->sizeDelta = {2.0f, float(t->fontSize) * 1.1f};
  rt->SetAnchoredPosition({col == 0 ? lineWidth : col == 1 ? lineWidth * 0.5f : 0.0f, 0});
  caret->color = t->color;
  // The caret is on for half a second and off for the next: at 0.6 seconds the product truncates
  // to 1, which hides it.
  caret->SetEnabled(int(blink_ * 2.0f) % 2 == 0);
}

}  // namespace engine

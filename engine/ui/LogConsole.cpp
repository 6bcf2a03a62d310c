/*
 * Shows a window of the captured log in a single Text. Awake builds the view, dragging moves the
 * scroll offset, and LateUpdate lets Refresh rebuild the string when the line count or the offset
 * differs from what was last shown.
 */
#include "engine/ui/LogConsole.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace engine {

FL_REGISTER(LogConsole, Behaviour);
void LogConsole::Reflect(FieldBuilder<LogConsole>& f) {
  f.Field("visibleLines", &LogConsole::visibleLines).Field("fontSize", &LogConsole::fontSize);
}

// A RectTransform or Image already on the object is kept, so a scene can supply its own layout and
// background.
void LogConsole::Awake() {
  GameObject* go = GetGameObject();
  if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>()->Stretch();
  if (!go->GetComponent<Image>()) go->AddComponent<Image>()->color = {0, 0, 0, 0.75f};
  GameObject* lines = GameObject::Create("Lines", GetTransform());
  auto* rt = lines->AddComponent<RectTransform>();
  rt->Stretch();
  rt->SetOffsetMin({12, 12});
  rt->SetOffsetMax({-12, -12});
  Text* t = lines->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = TextAnchor::LowerLeft;
  t->raycastTarget = false;
  text_ = t;
  Refresh();
}

void LogConsole::Show() {
  GetGameObject()->SetActive(true);
  // No real line count equals SIZE_MAX, so the next Refresh is forced to rebuild.
  shownCount_ = SIZE_MAX;
}
void LogConsole::Hide() { GetGameObject()->SetActive(false); }
void LogConsole::Toggle() { IsShown() ? Hide() : Show(); }
bool LogConsole::IsShown() const { return GetGameObject()->ActiveSelf(); }

void LogConsole::OnDrag(const PointerEventData& e) {
  // Dragging up shows older lines, one per line height moved.
  dragCarry_ += e.delta.y;
  float step = float(fontSize) * 1.2f;
  // Movement short of a line is carried to the next event: at font size 16 a line is 19.2, so a
  // drag of 50 scrolls two lines and leaves 11.6.
  while (dragCarry_ >= step) {
    dragCarry_ -= step;
    ++scroll_;
  }
  while (dragCarry_ <= -step) {
    dragCarry_ += step;
    --scroll_;
  }
  // The offset stops where the oldest line tops a full window: 100 lines with 30 visible allow at
  // most 70.
  int maxScroll = std::max(0, int(Log::Captured().size()) - visibleLines);
  scroll_ = std::clamp(scroll_, 0, maxScroll);
}

void LogConsole::LateUpdate() { Refresh(); }

void LogConsole::Refresh() {
  Text* t = text_.Get();
  const auto& lines = Log::Captured();
  if (!t || (lines.size() == shownCount_ && scroll_ == shownScroll_)) return;
  shownCount_ = lines.size();
  shownScroll_ = scroll_;
  // The window ends scroll_ lines before the newest: 100 lines, an offset of 10 and 30 visible
  // give indices 60 to 89.
  int end = std::max(0, int(lines.size()) - scroll_);
  int begin = std::max(0, end - visibleLines);
  std::string out;
  for (int i = begin; i < end; ++i) {
    // This is a copy, so the replacement below leaves the captured entry as it was logged.
    std::string msg = lines[size_t(i)].message;
    // The log's own text must not open colour tags.
    for (size_t p = 0; (p = msg.find('<', p)) != std::string::npos;) msg.replace(p, 1, "\u2039");
    if (!out.empty()) out += '\n';
    switch (lines[size_t(i)].level) {
      case LogLevel::Info:
        out += msg;
        break;
      case LogLevel::Warning:
        out += "<color=yellow>" + msg + "</color>";
        break;
      case LogLevel::Error:
        out += "<color=#ff5050>" + msg + "</color>";
        break;
    }
  }
  t->text = std::move(out);
}

}  // namespace engine

// LogConsole: an in-game overlay of the engine's log, newest line at the bottom,
// warnings yellow and errors red. Put it on a UI element (usually stretched over a
// canvas); it builds its dim background and its text when it first shows, shows while
// its object is active (Show / Hide switch it), and scrolls back through older lines
// when dragged upwards.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

class LogConsole : public Behaviour, public IDragHandler {
  FL_OBJECT(LogConsole)
 public:
  int visibleLines = 30;
  int fontSize = 16;

  void Show();
  void Hide();
  void Toggle();
  bool IsShown() const;
  // Lines scrolled back from the newest (0: following the log).
  int ScrollOffset() const { return scroll_; }
  Text* Lines() const { return text_.Get(); }

  void OnDrag(const PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Refresh();
  Ref<Text> text_;
  int scroll_ = 0;
  float dragCarry_ = 0;
  size_t shownCount_ = SIZE_MAX;
  int shownScroll_ = -1;
};

}  // namespace engine

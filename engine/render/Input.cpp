/*
 * Collects input events as they arrive and turns them into a steady picture for one frame. The
 * feeding calls only append to pending lists; BeginFrame makes those lists current and replays the
 * pointer events into touches and mouse button state. The queries read that result, so answers do
 * not change between two BeginFrame calls unless Reset is called.
 */
#include "engine/render/Input.h"

#include <algorithm>

namespace engine {

namespace {

struct InputState {
  // Fed since the last frame.
  std::vector<PointerEvent> pending;
  std::string pendingText;
  std::vector<Key> pendingKeys;
  // This frame.
  std::vector<PointerEvent> events;
  std::vector<Touch> touches;
  std::string text;
  std::vector<Key> keys;
  Vector2 lastPosition{0.0f};
  bool buttonDown = false, buttonPressed = false, buttonReleased = false;
};

InputState& S() {
  static InputState s;
  return s;
}

}  // namespace

// Follows the first touch in the list, whatever its finger id, and otherwise the last place finger
// 0 was seen.
Vector2 Input::MousePosition() { return S().touches.empty() ? S().lastPosition : S().touches[0].position; }
// Finger 0 doubles as mouse button 0; other buttons always read as up.
bool Input::GetMouseButton(int button) { return button == 0 && S().buttonDown; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().buttonPressed; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().buttonReleased; }
int Input::TouchCount() { return int(S().touches.size()); }
// An index out of range gives a default Touch.
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  return index >= 0 && index < int(t.size()) ? t[index] : Touch{};
}
const std::string& Input::InputString() { return S().text; }
bool Input::GetKeyDown(Key key) {
  const auto& k = S().keys;
  return std::find(k.begin(), k.end(), key) != k.end();
}
const std::vector<PointerEvent>& Input::PointerEvents() { return S().events; }

void Input::PointerDown(int id, Vector2 p) { S().pending.push_back({PointerEvent::Type::Down, id, p}); }
void Input::PointerMove(int id, Vector2 p) { S().pending.push_back({PointerEvent::Type::Move, id, p}); }
void Input::PointerUp(int id, Vector2 p) { S().pending.push_back({PointerEvent::Type::Up, id, p}); }
void Input::TypeText(const std::string& utf8) { S().pendingText += utf8; }
void Input::PressKey(Key key) { S().pendingKeys.push_back(key); }

void Input::BeginFrame() {
  InputState& s = S();
  // Touches that ended last frame are gone; the rest stand still unless they move now.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  // Swapping and then clearing hands over the new events and keeps both vectors' memory for reuse.
  // Whatever is fed from here on waits for the next BeginFrame.
  s.events.swap(s.pending);
  s.pending.clear();
  s.text.swap(s.pendingText);
  s.pendingText.clear();
  s.keys.swap(s.pendingKeys);
  s.pendingKeys.clear();
  s.buttonPressed = s.buttonReleased = false;

  for (const PointerEvent& e : s.events) {
    auto it =
        std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
    switch (e.type) {
      case PointerEvent::Type::Down:
        // A finger that is already listed, such as one lifted and pressed again within a frame,
        // restarts in its old slot, so no id appears twice.
        if (it == s.touches.end())
          s.touches.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
        else
          *it = {e.fingerId, e.position, {0, 0}, TouchPhase::Began};
        if (e.fingerId == 0) s.buttonDown = s.buttonPressed = true;
        break;
      case PointerEvent::Type::Move:
        if (it != s.touches.end()) {
          // Several moves in a frame add up: x going 10, 14, 20 gives a delta of 10.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          // A touch that starts and moves in one frame still reports Began, so its start is not
          // missed.
          if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        }
        break;
      case PointerEvent::Type::Up:
        if (it != s.touches.end()) {
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          // The touch stays listed for this frame so that its end can be seen; the next BeginFrame
          // removes it.
          it->phase = TouchPhase::Ended;
        }
        // A quick tap within one frame leaves pressed and released both true and the button up. An
        // Up without a preceding Down reports no release.
        if (e.fingerId == 0 && s.buttonDown) s.buttonDown = false, s.buttonReleased = true;
        break;
    }
    if (e.fingerId == 0) s.lastPosition = e.position;
  }
}

void Input::Reset() { S() = InputState{}; }

}  // namespace engine

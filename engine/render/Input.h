// Pointer, touch and keyboard input of one frame. The window feeds it from SDL (the
// mouse is finger 0, touch fingers follow), tests feed the same calls, and everything
// reads the same state. Events given during a frame apply at the start of the next
// one. Positions are pixels from the bottom-left corner of the window.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Backspace, Delete, Return, Escape, Left, Right, Home, End };

// One pointer event in the order it happened within the frame.
struct PointerEvent {
  enum class Type { Down, Move, Up };
  Type type;
  int fingerId;
  Vector2 position;
};

class Input {
 public:
  // The first finger (the mouse when it is pressed), or the last mouse position.
  static Vector2 MousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int TouchCount();
  static Touch GetTouch(int index);
  // Text typed during the last frame (UTF-8).
  static const std::string& InputString();
  static bool GetKeyDown(Key key);
  // This frame's pointer events, in order.
  static const std::vector<PointerEvent>& PointerEvents();

  // Feeding, from the window or from tests.
  static void PointerDown(int fingerId, Vector2 position);
  static void PointerMove(int fingerId, Vector2 position);
  static void PointerUp(int fingerId, Vector2 position);
  static void TypeText(const std::string& utf8);
  static void PressKey(Key key);

  // Applies what was fed since the last frame; the render module calls it first thing.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine

// The game's window: an SDL2 window with an OpenGL ES 3.0 context, resizable, with
// vsync when asked. SDL and GL stay inside the render module.
#pragma once

#include <memory>
#include <string>

namespace engine {

// What the display under the window reports; 0 where it does not know.
struct DisplayFacts {
  float dpi = 0.0f;  // diagonal dots per inch
  int refreshHz = 0;
};

class Window {
 public:
  // Null with `error` set when no display or no GL ES 3 context can be had.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, bool vsync, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Drawable size in pixels, and the ratio of pixels to window points.
  void DrawableSize(int& width, int& height) const;
  float PixelScale() const;
  // The display the window is on now.
  DisplayFacts Display() const;
  void Swap();
  void SetVsync(bool on);
  // The SDL window, for the event loop.
  void* Handle() const { return window_; }
  uint32_t Id() const;

 private:
  Window() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine

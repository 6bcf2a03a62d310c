// The windowed run: frames on real time, the window's events turned into input and
// application events, frame pacing and the screenshot frame.
#include <SDL2/SDL.h>

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

// The keys that text fields and dialogs use.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},     {SDLK_ESCAPE, Key::Escape}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},         {SDLK_HOME, Key::Home},     {SDLK_END, Key::End},
};

// Keys missing from the table are ignored; typed characters arrive through SDL_TEXTINPUT instead.
void PressKey(SDL_Keycode sym) {
  for (const auto& [key, name] : kKeys)
    if (key == sym) {
      Input::PressKey(name);
      return;
    }
}

// Turns SDL's window coordinates (origin at the top left) into pixels with the origin at the
// bottom left: (100, 50) at scale 2 on a 1200 pixel high window gives (200, 1100).
Vector2 ToScreen(float x, float y, float scale, int height) { return {x * scale, float(height) - y * scale}; }

}  // namespace

void RenderModule::HandleWindowEvent(Runtime& runtime, const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      runtime.SendApplicationFocus(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      runtime.SendApplicationFocus(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      runtime.SendApplicationPause(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      runtime.SendApplicationPause(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Refreshes the size that pointer positions are converted with, so events later in the same
      // pump already use the new height.
      window_->DrawableSize(width_, height_);
      break;
    default:
      break;
  }
}

// Drains the event queue before the frame steps. Returns false as soon as a quit is read, leaving
// later events in the queue.
bool RenderModule::PumpEvents(Runtime& runtime) {
  SDL_Event e;
  const float scale = window_->PixelScale();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(runtime, e.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL can also report touches as mouse events; those are skipped here because the finger
        // events below already deliver them, and one tap would count twice.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerDown(0, ToScreen(float(e.button.x), float(e.button.y), scale, height_));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerUp(0, ToScreen(float(e.button.x), float(e.button.y), scale, height_));
        break;
      case SDL_MOUSEMOTION:
        // Moves count only while the left button is held, so hovering sends nothing.
        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
          Input::PointerMove(0, ToScreen(float(e.motion.x), float(e.motion.y), scale, height_));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Fingers follow the mouse's id 0; SDL's finger ids are large and unordered.
        int id = 1 + int(e.tfinger.fingerId % 1000);
        // SDL gives finger positions as fractions of the window from the top left: (0.25, 0.1) on
        // 800x600 becomes (200, 540).
        Vector2 p{e.tfinger.x * float(width_), (1.0f - e.tfinger.y) * float(height_)};
        if (e.type == SDL_FINGERDOWN)
          Input::PointerDown(id, p);
        else if (e.type == SDL_FINGERUP)
          Input::PointerUp(id, p);
        else
          Input::PointerMove(id, p);
        break;
      }
      case SDL_TEXTINPUT:
        Input::TypeText(e.text.text);
        break;
      case SDL_KEYDOWN:
        PressKey(e.key.keysym.sym);
        break;
      default:
        break;
    }
  }
  return true;
}

// Input is pumped first so the step sees it, and the screenshot is taken after the step but before
// the frame is presented.
bool RenderModule::RunOneFrame(Runtime& runtime, double seconds) {
  if (!window_) return false;
  if (!PumpEvents(runtime)) return false;
  runtime.Step(seconds);
  if (screenshotFrame_ > 0 && !screenshotFile_.empty() && int(Time::FrameCount()) == screenshotFrame_)
    screenshotFailed_ = !WriteScreenshot(screenshotFile_);
  window_->Swap();
  return true;
}

// Returns 2 without a window, 1 when the screenshot failed and 0 otherwise. A maxFrames of zero or
// less runs until the window is closed.
int RenderModule::RunWindowLoop(Runtime& runtime, int maxFrames) {
  if (!window_) {
    if (!windowFailed_) Log::Error("this run has no window (it was started headless)");
    return 2;
  }
  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  // The first frame has nothing to measure yet and is given a 60th of a second.
  double dt = 1.0 / 60.0;
  for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
    if (!RunOneFrame(runtime, dt)) break;
    if (pacing_) {
      // Frame pacing on top of vsync: displays without it would spin.
      int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
      double budget = 1.0 / fps;
      // `last` is the end of the previous frame, so this covers the whole current one. At 60 fps
      // the budget is 16.67 ms; after 10 ms of work the remaining 6.67 ms is cut to a delay of 6
      // ms.
      double spent = double(SDL_GetPerformanceCounter() - last) / double(freq);
      if (spent < budget) SDL_Delay(uint32_t((budget - spent) * 1000.0));
    }
    // Read after the delay, so the next step's time includes the wait and game time keeps up with
    // real time.
    uint64_t now = SDL_GetPerformanceCounter();
    dt = double(now - last) / double(freq);
    last = now;
  }
  runtime.SendApplicationQuit();
  // A run asked for a picture that was not written has failed, whatever it showed.
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace engine

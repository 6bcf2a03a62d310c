/*
 * Opens an SDL window with its GL context and wraps the calls made on them. Open does the setup in
 * a fixed order and undoes the finished steps when a later one fails; the destructor does the same
 * undoing for a window that opened. The other methods pass the stored handles straight to SDL, so
 * they rely on Open having succeeded.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, bool vsync, std::string& error) {
  // SDL counts subsystem starts, so this one is paired with one quit on each later failure path or
  // in the destructor.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // Stops SDL from making mouse events out of touches and touches out of the mouse, which would
  // report one gesture twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  // From here the destructor owns the cleanup.
  std::unique_ptr<Window> win(new Window());
  win->window_ = w;
  win->context_ = ctx;
  // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
  // current.
  win->SetVsync(vsync);
  SDL_StartTextInput();
  return win;
}

Window::~Window() {
  // Teardown runs in reverse: context, window, then the subsystems both depend on.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width, &height);
}

float Window::PixelScale() const {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
  DrawableSize(pw, ph);
  // A 1280 point wide window with 2560 drawable pixels gives 2; a zero width gives 1 rather than a
  // division by zero.
  return w > 0 ? float(pw) / float(w) : 1.0f;
}

DisplayFacts Window::Display() const {
  DisplayFacts facts;
  int index = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(window_));
  if (index < 0) return facts;
  float ddpi = 0, hdpi = 0, vdpi = 0;
  // Each fact is filled on its own, so a failed DPI query still leaves the refresh rate to be
  // read.
  if (SDL_GetDisplayDPI(index, &ddpi, &hdpi, &vdpi) == 0 && ddpi > 0) facts.dpi = ddpi;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(index, &mode) == 0) facts.refreshHz = mode.refresh_rate;
  return facts;
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

void Window::SetVsync(bool on) {
  // Adaptive vsync first, then plain; some drivers refuse one or the other.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  // Reached when vsync is off or when the adaptive interval -1 was refused; a refusal here is
  // ignored.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}

uint32_t Window::Id() const { return SDL_GetWindowID(static_cast<SDL_Window*>(window_)); }

}  // namespace engine

// The game in a real window for the windowed tests: its own Xvfb display, the host started
// windowed (not the harness), and a mouse that reaches the game only through the
// window's SDL event queue, at the pixel where an element is drawn. Each frame is the
// windowed frame itself (events pumped, the game stepped, the picture presented), run on
// a fixed 1/30 s, a phone's frame rate when it saves power, so that the game's clock
// follows the frame count and not the machine's load (physics steps on its own fixed
// step, whatever the frame's length). Pictures are read back from the window after everything of a frame is drawn,
// written as PNG and read again from the file for the checks.
#pragma once

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "_InGame/GameLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/EngineHost.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/WindowedRun.h"

namespace window_test {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30.0;

// A picture of the window, top row first.
struct Picture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct Rgb {
  int r = 0, g = 0, b = 0;
};

// The mean colour of the 5 x 5 pixels around `at` (pixels from the bottom-left corner, as
// the UI places things).
inline Rgb ColourAt(const Picture& p, engine::Vector2 at) {
  const int cx = int(at.x), cy = p.height - 1 - int(at.y);
  Rgb sum;
  int n = 0;
  for (int y = cy - 2; y <= cy + 2; ++y)
    for (int x = cx - 2; x <= cx + 2; ++x) {
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      const uint8_t* px = &p.rgba[(size_t(y) * p.width + x) * 4];
      sum.r += px[0];
      sum.g += px[1];
      sum.b += px[2];
      ++n;
    }
  if (n) sum = {sum.r / n, sum.g / n, sum.b / n};
  return sum;
}

inline std::string Describe(const Rgb& c) {
  return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

class GameWindow {
 public:
  GameWindow(fs::path dataDir, std::vector<std::pair<std::string, std::string>> settings, fs::path shots,
             int width = 540, int height = 960)
      : dataDir_(std::move(dataDir)),
        settings_(std::move(settings)),
        shots_(std::move(shots)),
        width_(width),
        height_(height) {}
  ~GameWindow() { Close(); }

  // Starts Xvfb (once per window) and the game on it; empty, or what went wrong.
  std::string Open() {
    if (!xvfb_.Start()) return "no Xvfb display could be started (scripts/setup installs Xvfb)";
    setenv("DISPLAY", xvfb_.Display().c_str(), 1);
    // The game's chatter would bury the test's own messages.
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::HostOptions o;
    o.runtime.headless = false;
    o.runtime.seed = 1;
    o.runtime.dataDir = dataDir_;
    o.settingOverrides = settings_;
    o.windowWidth = width_;
    o.windowHeight = height_;
    host_ = std::make_unique<engine::EngineHost>(o, &frostlane::RegisterGame);
    if (!host_->Started()) return "the host did not start";
    render_ = engine::RenderModule::Current();
    if (!render_ || !render_->HasWindow()) return "the game opened no window on " + xvfb_.Display();
    // Registered after the UI's own overlay, so it runs when the whole frame is drawn.
    render_->AddOverlayHook([this](const engine::RenderView&) { Capture(); });
    if (!host_->LoadFirstScene("")) return "the first scene does not load";
    return {};
  }
  void Close() {
    host_.reset();
    render_ = nullptr;
    xvfb_.Stop();
  }

  engine::Runtime& Rt() { return host_->Rt(); }
  uint64_t Frames() const { return frames_; }

  // One windowed frame. False when the window has gone.
  bool Frame() {
    ++frames_;
    return render_->RunOneFrame(Rt(), kFrame);
  }
  void Wait(double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) Frame();
  }
  // Frames until `done` holds or `seconds` of game time have passed; returns `done()`.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; !done(); ++i) {
      if (i >= int(seconds / kFrame + 0.5)) return false;
      Frame();
    }
    return true;
  }

  // "Root/Child" from a root of any live scene, inactive objects included.
  static engine::GameObject* Find(const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (engine::Scene* s : engine::Runtime::Current()->Scenes().AllScenes())
      for (engine::GameObject* root : s->RootObjects()) {
        if (root->Name() != head) continue;
        if (slash == std::string::npos) return root;
        if (engine::Transform* t = root->GetTransform()->Find(path.substr(slash + 1))) return t->GetGameObject();
      }
    return nullptr;
  }
  // Where the element at `path` is drawn: its centre in pixels from the bottom-left corner.
  static bool Centre(const std::string& path, engine::Vector2& at) {
    engine::GameObject* go = Find(path);
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !go->ActiveInHierarchy()) return false;
    at = rt->ScreenCenter();
    return true;
  }

  // The element's rectangle on the screen (pixels from the bottom-left corner): its
  // bottom-left and top-right corners. False when it is not shown.
  static bool ScreenRect(const std::string& path, engine::Vector2& low, engine::Vector2& high) {
    engine::GameObject* go = Find(path);
    auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt || !go->ActiveInHierarchy()) return false;
    const auto corners = rt->GetWorldCorners();
    engine::Canvas* canvas = rt->RootCanvas();
    engine::Camera* cam = engine::Camera::Main();
    auto screen = [&](const engine::Vector3& c) {
      return canvas && !canvas->IsScreenSpace() && cam ? engine::Vector2(cam->WorldToScreenPoint(c))
                                                       : engine::Vector2(c);
    };
    low = screen(corners[0]);
    high = screen(corners[2]);
    return true;
  }

  // The path of what a press at `at` would hit, or "nothing".
  static std::string TopmostAt(engine::Vector2 at) {
    engine::GameObject* hit = engine::UiModule::Current()->Raycast(at);
    return hit ? hit->GetTransform()->Path() : std::string("nothing");
  }

  // A left click at the element's centre: button down in one frame, up in the next.
  // Empty, or why the click cannot land there (not shown, or something else on top).
  std::string Click(const std::string& path) {
    engine::Vector2 at;
    if (!Centre(path, at)) return "no element shown at " + path;
    engine::GameObject* target = Find(path);
    engine::GameObject* hit = engine::UiModule::Current()->Raycast(at);
    bool under = false;
    for (engine::Transform* t = hit ? hit->GetTransform() : nullptr; t && !under; t = t->Parent())
      under = t->GetGameObject() == target;
    if (!under) return path + " is covered by " + TopmostAt(at);
    Move(at, false);
    Button(SDL_MOUSEBUTTONDOWN, at);
    Frame();
    Button(SDL_MOUSEBUTTONUP, at);
    Frame();
    return {};
  }
  // Text typed on the keyboard into whatever has the focus, then the frame it lands in.
  void Type(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    text.copy(e.text.text, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
    Frame();
  }
  void PressKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Frame();
  }

  // The mouse as the race's thumb: pressed at `at`, dragged while held, released.
  void Press(engine::Vector2 at) {
    Move(at, false);
    Button(SDL_MOUSEBUTTONDOWN, at);
  }
  void Drag(engine::Vector2 to) { Move(to, true); }
  void Release(engine::Vector2 at) { Button(SDL_MOUSEBUTTONUP, at); }

  // The next frame, read back from the window once it is drawn, written to
  // <shots>/<name>.png and read again from there.
  Picture Shoot(const std::string& name) {
    shotFile_ = (shots_ / (name + ".png")).string();
    Frame();
    shotFile_.clear();
    Picture p;
    p.name = name;
    std::string error;
    if (!engine::ImageIO::Load((shots_ / (name + ".png")).string(), p.width, p.height, p.rgba, error))
      ADD_FAILURE() << "the picture of " << name << " was not written: " << error;
    return p;
  }

 private:
  uint32_t WindowId() const { return render_->GetWindow()->Id(); }
  // Pixels from the bottom-left corner to the window's own points from the top-left.
  void ToWindow(engine::Vector2 at, int& x, int& y) const {
    const float scale = render_->GetWindow()->PixelScale();
    x = int(at.x / scale + 0.5f);
    y = int((float(render_->ScreenHeight()) - at.y) / scale + 0.5f);
  }
  void Move(engine::Vector2 to, bool held) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.which = 0;
    e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    ToWindow(to, e.motion.x, e.motion.y);
    e.motion.xrel = e.motion.x - mouseX_;
    e.motion.yrel = e.motion.y - mouseY_;
    mouseX_ = e.motion.x;
    mouseY_ = e.motion.y;
    SDL_PushEvent(&e);
  }
  void Button(uint32_t type, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = WindowId();
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    ToWindow(at, e.button.x, e.button.y);
    SDL_PushEvent(&e);
  }
  void Capture() {
    if (shotFile_.empty()) return;
    if (!render_->WriteScreenshot(shotFile_)) ADD_FAILURE() << "no picture could be read back into " << shotFile_;
  }

  fs::path dataDir_;
  std::vector<std::pair<std::string, std::string>> settings_;
  fs::path shots_;
  int width_, height_;
  windowed_test::Xvfb xvfb_;
  std::unique_ptr<engine::EngineHost> host_;
  engine::RenderModule* render_ = nullptr;
  std::string shotFile_;
  uint64_t frames_ = 0;
  int mouseX_ = 0, mouseY_ = 0;
};

}  // namespace window_test

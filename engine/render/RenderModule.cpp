#include "engine/render/RenderModule.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/HostOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GlDevice.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"

namespace engine {

namespace {

RenderModule* gCurrent = nullptr;

const SettingsDeclaration kSettings{{"render.vsync", SettingType::Bool}};

bool ReadJson(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file);
  if (!in) return error = "cannot open " + file.string(), false;
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) return error = file.string() + ": malformed JSON", false;
  return true;
}

void RegisterLoaders(AssetDatabase& db) {
  db.RegisterLoader(
      typeid(Texture2D),
      [](const std::filesystem::path& file, const std::string&, std::string& error) -> std::unique_ptr<Object> {
        return Texture2D::FromFile(file.string(), error);
      });
  db.RegisterLoader(
      typeid(Texture),
      [&db](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        // A texture field names an image file; load it once, as a Texture2D.
        Object* t = db.LoadAsset(typeid(Texture2D), path, error);
        if (!t) return nullptr;
        auto* t2 = static_cast<Texture2D*>(t);
        auto copy = std::make_unique<Texture2D>(t2->Width(), t2->Height());
        copy->SetPixels32(t2->Pixels());
        return copy;
      });
  db.RegisterLoader(
      typeid(Sprite),
      [&db](const std::filesystem::path& file, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        auto* tex = static_cast<Texture2D*>(db.LoadAsset(typeid(Texture2D), path, error));
        if (!tex) return nullptr;
        auto s = std::make_unique<Sprite>(tex, Rect{0, 0, float(tex->Width()), float(tex->Height())});
        Vector4 border{0.0f};
        std::string borderError;
        // A broken border file leaves the sprite unsliced; it still draws.
        if (Sprite::ReadBorderFile(file, tex->Width(), tex->Height(), border, borderError))
          s->SetBorder(border);
        else
          Log::Error("{}", borderError);
        s->SetName(std::filesystem::path(path).stem().string());
        return s;
      });
  db.RegisterLoader(
      typeid(Mesh),
      [](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        auto type = Mesh::ParsePrimitive(path);
        if (!type) {
          error = "no mesh \"" + path + "\" (built in: Box, Sphere, Capsule, Cylinder, Plane, Quad, Ramp)";
          return nullptr;
        }
        auto m = Mesh::CreatePrimitive(*type);
        m->SetName(path);
        return m;
      });
  db.RegisterLoader(
      typeid(Material),
      [&db](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        nlohmann::json j;
        std::filesystem::path file = db.Resolve(path, ".json");
        if (!ReadJson(file, j, error)) return nullptr;
        auto m = Material::FromJson(j, error);
        if (!m) {
          error = path + ": " + error;
          return nullptr;
        }
        m->SetName(std::filesystem::path(path).stem().string());
        return m;
      });
  db.RegisterLoader(
      typeid(Shader),
      [](const std::filesystem::path&, const std::string& path, std::string& error) -> std::unique_ptr<Object> {
        // Shaders are kept by the render module; the asset cache only gets a handle to it.
        error = "name shaders through materials (\"shader\": \"" + path + "\")";
        return nullptr;
      });
}

}  // namespace

RenderModule* RenderModule::Current() { return gCurrent; }

RenderModule::RenderModule(const HostOptions& o)
    : width_(std::max(1, o.windowWidth)), height_(std::max(1, o.windowHeight)) {
  gCurrent = this;
  Input::Reset();
  GL::Reset();
  vsync_ = Settings::GetBool("render.vsync", true);
  screenshotFile_ = o.screenshotFile.string();
  screenshotFrame_ = o.screenshotFrame;
  if (!o.runtime.headless) {
    std::string error;
    window_ = Window::Open("frostlane", width_, height_, vsync_, error);
    if (window_) {
      window_->DrawableSize(width_, height_);
      device_ = std::make_unique<GlDevice>();
    } else {
      windowFailed_ = true;
      Log::Error("{}; start the game with --headless to run without a window", error);
    }
  }
  if (!device_) {
    auto rec = std::make_unique<RecordingDevice>();
    recorder_ = rec.get();
    device_ = std::move(rec);
  }
  if (auto* gl = dynamic_cast<GlDevice*>(device_.get())) gl->SetFallback(DefaultMaterialFor("UI/Default"));
}

void RenderModule::UseAssets(AssetDatabase& assets) {
  assets_ = &assets;
  RegisterLoaders(assets);
}

RenderModule::~RenderModule() {
  kept_.clear();
  builtinMaterials_.clear();
  shaders_.clear();
  device_.reset();
  window_.reset();
  if (gCurrent == this) gCurrent = nullptr;
}

void RenderModule::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Shader* RenderModule::FindShader(const std::string& name) {
  if (auto it = shaders_.find(name); it != shaders_.end()) return it->second.get();
  std::unique_ptr<Shader> s = MakeBuiltinShader(name);
  if (!s) {
    AssetDatabase* db = assets_;
    std::string error;
    if (name.empty() || name.find("..") != std::string::npos) {
      error = "not a shader name";
    } else if (db) {
      std::filesystem::path file = db->Resolve("shaders/" + name, ".json");
      nlohmann::json j;
      if (ReadJson(file, j, error)) s = Shader::FromJson(name, j, file.parent_path().string(), error);
    } else {
      error = "no asset folder";
    }
    if (!s) Log::Error("Shader.Find(\"{}\"): {}", name, error);
  }
  Shader* raw = s.get();
  shaders_[name] = std::move(s);  // a miss is remembered too, so it is reported once
  return raw;
}

Material* RenderModule::DefaultMaterialFor(const std::string& shader) {
  auto& slot = builtinMaterials_[shader];
  if (!slot) {
    slot = std::make_unique<Material>(FindShader(shader));
    slot->SetName("Default-" + shader);
  }
  return slot.get();
}

Material* RenderModule::DefaultMaterial() { return DefaultMaterialFor("Lit"); }

void RenderModule::Keep(std::unique_ptr<Object> object) {
  Runtime* rt = Runtime::Current();
  const Scene* scene = rt ? rt->Scenes().Active() : nullptr;
  kept_.emplace_back(scene, std::move(object));
}

void RenderModule::SceneUnloading(Scene& scene) {
  std::erase_if(kept_, [&](const auto& k) { return k.first == &scene; });
}

// --- registration ---------------------------------------------------------------------

void RenderModule::AddRenderer(Renderer* r) {
  if (r->listIndex_ >= 0) return;
  r->listIndex_ = int(renderers_.size());
  renderers_.push_back(r);
}

void RenderModule::RemoveRenderer(Renderer* r) {
  int i = r->listIndex_;
  if (i < 0) return;
  renderers_[i] = renderers_.back();
  renderers_[i]->listIndex_ = i;
  renderers_.pop_back();
  r->listIndex_ = -1;
  if (r->visible_) {
    r->visible_ = false;
    // A renderer switched off on a shown object is no longer seen; a hidden or
    // destroyed object gets no callbacks.
    GameObject* go = r->GetGameObject();
    if (go && go->ActiveInHierarchy() && r->IsAlive()) {
      std::vector<Ref<Behaviour>> targets;
      for (auto* b : go->GetComponents<Behaviour>()) targets.emplace_back(b);
      for (auto& b : targets)
        if (Behaviour* x = b.Get()) x->OnBecameInvisible();
    }
  }
}

void RenderModule::AddCamera(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void RenderModule::RemoveCamera(Camera* c) { std::erase(cameras_, c); }

Camera* RenderModule::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->GetGameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

int RenderModule::AddCameraHook(std::function<void(const RenderView&)> hook) {
  hooks_.push_back({nextHook_, false, std::move(hook)});
  return nextHook_++;
}

int RenderModule::AddOverlayHook(std::function<void(const RenderView&)> hook) {
  hooks_.push_back({nextHook_, true, std::move(hook)});
  return nextHook_++;
}

void RenderModule::RemoveHook(int id) {
  std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

void RenderModule::QueueMesh(Mesh* mesh, const Matrix4x4& m, Material* material) {
  if (mesh) meshes_.push_back({mesh, m, material});
}

void Graphics::DrawBillboard(const Billboard& b) {
  if (RenderModule* m = RenderModule::Current()) m->QueueBillboard(b);
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material) {
  if (RenderModule* m = RenderModule::Current()) m->QueueMesh(mesh, matrix, material);
}

// --- the frame ------------------------------------------------------------------------

void RenderModule::BeginFrame() { Input::BeginFrame(); }

void RenderModule::UpdateVisibility() {
  std::vector<Frustum> frusta;
  std::vector<const Camera*> cams;
  for (Camera* c : cameras_) {
    frusta.push_back(c->GetFrustum());
    cams.push_back(c);
  }
  rendererBounds_.resize(renderers_.size());
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    rendererBounds_[i] = r->GetBounds();
    bool seen = false;
    if (!r->forceRenderingOff) {
      int layer = r->GetGameObject()->Layer();
      for (size_t k = 0; k < frusta.size() && !seen; ++k)
        seen = cams[k]->cullingMask.Contains(layer) && frusta[k].Intersects(rendererBounds_[i]);
    }
    if (seen != r->visible_) changes.emplace_back(r, seen);
  }
  // Callbacks may switch renderers and objects on or off; they run after the pass.
  for (auto& [ref, seen] : changes) {
    Renderer* r = ref.Get();
    if (!r || r->listIndex_ < 0) continue;
    r->visible_ = seen;
    std::vector<Ref<Behaviour>> targets;
    for (auto* b : r->GetGameObject()->GetComponents<Behaviour>()) targets.emplace_back(b);
    for (auto& b : targets) {
      Behaviour* x = b.Get();
      if (!x) continue;
      if (seen)
        x->OnBecameVisible();
      else
        x->OnBecameInvisible();
    }
  }
}

static SceneLighting FindLighting() {
  SceneLighting l;
  if (Light* light = FindObjectOfType<Light>(); light && light->IsEnabled()) {
    l.direction = light->GetTransform()->Forward();
    l.color = {light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity,
               1};
  }
  return l;
}

void RenderModule::DrawCamera(Camera& camera) {
  RenderDevice& d = *device_;
  RenderTexture* target = camera.GetTargetTexture();
  d.SetTarget(target);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      d.Clear(true, true, camera.backgroundColor);
      break;
    case CameraClearFlags::Depth:
      d.Clear(true, false, camera.backgroundColor);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const Matrix4x4 vp = camera.ViewProjectionMatrix();
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Frustum frustum = Frustum::FromMatrix(vp);
  const SceneLighting lighting = FindLighting();

  struct Item {
    Renderer* r;
    Material* m;
    float depth;
  };
  std::vector<Item> opaque, transparent;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    if (!r->visible_ || !camera.cullingMask.Contains(r->GetGameObject()->Layer()) ||
        !frustum.Intersects(rendererBounds_[i]))
      continue;
    Material* m = r->GetSharedMaterial();
    if (!m) m = DefaultMaterial();
    float z = (view * Vector4(rendererBounds_[i].center, 1.0f)).z;
    (m->RenderQueue() >= 2500 ? transparent : opaque).push_back({r, m, z});
  }
  // Opaque: by material then front to back; transparent: back to front.
  std::sort(opaque.begin(), opaque.end(),
            [](const Item& a, const Item& b) { return a.m != b.m ? a.m < b.m : a.depth < b.depth; });
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.m->RenderQueue() != b.m->RenderQueue()) return a.m->RenderQueue() < b.m->RenderQueue();
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.depth > b.depth;
  });
  for (auto& it : opaque) it.r->Draw(d, vp, lighting);
  for (auto& q : meshes_)
    if (Mesh* mesh = q.mesh.Get()) {
      Material* m = q.material.Get() ? q.material.Get() : DefaultMaterial();
      d.DrawMesh(*mesh, *m, q.matrix, vp, lighting);
    }
  for (auto& it : transparent) it.r->Draw(d, vp, lighting);
  DrawBillboards(camera, vp);

  RenderView v{d, &camera, vp, camera.PixelWidth(), camera.PixelHeight()};
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (!hooks_[i].overlay) hooks_[i].draw(v);
}

void RenderModule::DrawBillboards(Camera& camera, const Matrix4x4& vp) {
  if (billboards_.empty()) return;
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  const Vector3 right = camera.GetTransform()->Right(), up = camera.GetTransform()->Up();
  // Farthest first; equal depths keep their queue order (a plain sort on depth and
  // index is several times quicker than a stable sort of thousands of particles).
  struct Key {
    float z;
    uint32_t index;
  };
  std::vector<Key> keys;
  keys.reserve(billboards_.size());
  const Vector4 depthRow{view[0][2], view[1][2], view[2][2], view[3][2]};
  for (size_t i = 0; i < billboards_.size(); ++i)
    keys.push_back({glm::dot(depthRow, Vector4(billboards_[i].position, 1.0f)), static_cast<uint32_t>(i)});
  std::sort(keys.begin(), keys.end(),
            [](const Key& a, const Key& b) { return a.z != b.z ? a.z > b.z : a.index < b.index; });
  // Consecutive billboards with the same texture and material go in one draw.
  std::vector<ImmVertex> verts;
  verts.reserve(keys.size() * 4);
  const Texture* batchTex = nullptr;
  const Material* batchMat = nullptr;
  auto flush = [&] {
    if (verts.empty()) return;
    device_->DrawVertices(PrimitiveMode::Quads, verts.data(), verts.size(), batchMat, batchTex, vp, false);
    verts.clear();
  };
  Material* spriteMat = DefaultMaterialFor("Sprites/Default");
  for (const Key& k : keys) {
    const Billboard* b = &billboards_[k.index];
    if (k.z <= camera.nearClipPlane) continue;
    const Texture* tex = b->sprite ? b->sprite->GetTexture() : b->texture ? b->texture : Texture2D::White();
    const Material* mat = b->material ? b->material : spriteMat;
    if (tex != batchTex || mat != batchMat) {
      flush();
      batchTex = tex;
      batchMat = mat;
    }
    Vector2 uv0 = b->sprite ? b->sprite->UvMin() : Vector2(0, 0), uv1 = b->sprite ? b->sprite->UvMax() : Vector2(1, 1);
    // Most billboards stand upright; the sine and cosine are the dearest part here.
    float c = 1.0f, s = 0.0f;
    if (b->rotation != 0.0f) {
      c = std::cos(b->rotation * 0.0174532925f);
      s = std::sin(b->rotation * 0.0174532925f);
    }
    Vector3 rx = (right * c + up * s) * (b->size.x * 0.5f), ry = (up * c - right * s) * (b->size.y * 0.5f);
    verts.push_back({b->position - rx - ry, {uv0.x, uv0.y}, b->color});
    verts.push_back({b->position + rx - ry, {uv1.x, uv0.y}, b->color});
    verts.push_back({b->position + rx + ry, {uv1.x, uv1.y}, b->color});
    verts.push_back({b->position - rx + ry, {uv0.x, uv1.y}, b->color});
  }
  flush();
}

void RenderModule::Render() {
  if (window_) window_->DrawableSize(width_, height_);
  UpdateVisibility();
  RenderTexture* saved = RenderTexture::Active();
  device_->BeginFrame(width_, height_);
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  bool screenCleared = false;
  for (Camera* c : order) {
    screenCleared = screenCleared || !c->GetTargetTexture();
    DrawCamera(*c);
  }
  device_->SetTarget(nullptr);
  if (!screenCleared) device_->Clear(true, true, Color::Black());
  RenderView overlay{*device_, nullptr, glm::ortho(0.0f, float(width_), 0.0f, float(height_), -1.0f, 1.0f), width_,
                     height_};
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (hooks_[i].overlay) hooks_[i].draw(overlay);
  device_->EndFrame();
  RenderTexture::SetActive(saved);
  ++framesRendered_;
}

void RenderModule::EndFrame() {
  billboards_.clear();
  meshes_.clear();
}

bool RenderModule::WriteScreenshot(const std::string& file) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  if (!device_->ReadPixels(w, h, rgba)) {
    Log::Error("screenshot: this run draws no pixels (headless)");
    return false;
  }
  if (!ImageIO::WritePng(file, w, h, rgba)) {
    Log::Error("screenshot: cannot write {}", file);
    return false;
  }
  Log::Info("screenshot of frame {} written to {}", Time::FrameCount(), file);
  return true;
}

// --- the window loop ---------------------------------------------------------------------

static Vector2 ToScreen(float x, float y, float scale, int height) { return {x * scale, float(height) - y * scale}; }

bool RenderModule::PumpEvents(Runtime& runtime) {
  SDL_Event e;
  const float scale = window_->PixelScale();
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        return false;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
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
            window_->DrawableSize(width_, height_);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerDown(0, ToScreen(float(e.button.x), float(e.button.y), scale, height_));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          Input::PointerUp(0, ToScreen(float(e.button.x), float(e.button.y), scale, height_));
        break;
      case SDL_MOUSEMOTION:
        if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID)
          Input::PointerMove(0, ToScreen(float(e.motion.x), float(e.motion.y), scale, height_));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Fingers follow the mouse's id 0; SDL's finger ids are large and unordered.
        int id = 1 + int(e.tfinger.fingerId % 1000);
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
        switch (e.key.keysym.sym) {
          case SDLK_BACKSPACE:
            Input::PressKey(Key::Backspace);
            break;
          case SDLK_DELETE:
            Input::PressKey(Key::Delete);
            break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER:
            Input::PressKey(Key::Return);
            break;
          case SDLK_ESCAPE:
            Input::PressKey(Key::Escape);
            break;
          case SDLK_LEFT:
            Input::PressKey(Key::Left);
            break;
          case SDLK_RIGHT:
            Input::PressKey(Key::Right);
            break;
          case SDLK_HOME:
            Input::PressKey(Key::Home);
            break;
          case SDLK_END:
            Input::PressKey(Key::End);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

bool RenderModule::RunOneFrame(Runtime& runtime, double seconds) {
  if (!window_) return false;
  if (!PumpEvents(runtime)) return false;
  runtime.Step(seconds);
  if (screenshotFrame_ > 0 && !screenshotFile_.empty() && int(Time::FrameCount()) == screenshotFrame_)
    screenshotFailed_ = !WriteScreenshot(screenshotFile_);
  window_->Swap();
  return true;
}

int RenderModule::RunWindowLoop(Runtime& runtime, int maxFrames) {
  if (!window_) {
    if (!windowFailed_) Log::Error("this run has no window (it was started headless)");
    return 2;
  }
  const uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  double dt = 1.0 / 60.0;
  for (int frame = 0; maxFrames <= 0 || frame < maxFrames; ++frame) {
    if (!RunOneFrame(runtime, dt)) break;
    if (pacing_) {
      // Frame pacing on top of vsync: displays without it would spin.
      int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
      double budget = 1.0 / fps;
      double spent = double(SDL_GetPerformanceCounter() - last) / double(freq);
      if (spent < budget) SDL_Delay(uint32_t((budget - spent) * 1000.0));
    }
    uint64_t now = SDL_GetPerformanceCounter();
    dt = double(now - last) / double(freq);
    last = now;
  }
  runtime.SendApplicationQuit();
  // A run asked for a picture that was not written has failed, whatever it showed.
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace engine

/*
 * Keeps the lists of renderers, cameras, hooks and queued draws, and turns them into device calls
 * once a frame. Render first settles which renderers at least one camera sees and tells their
 * behaviours, then draws the cameras in depth order, then runs the overlay hooks on the window.
 * Queued billboards and meshes are offered to each camera drawn and dropped by EndFrame, so
 * EndFrame has to follow Render. The module owns the device, window, shaders and default
 * materials; renderers and cameras are held as raw pointers and must be removed before they are
 * destroyed.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/HostOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GlDevice.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RecordingDevice.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
const SettingsDeclaration kSettings{{"render.vsync", SettingType::Bool}};
}  // namespace

RenderModule* RenderModule::Current() { return Runtime::CurrentModule<RenderModule>(); }

// Sizes are at least 1 from the start. A device always comes out of this: GlDevice if a window
// opens, otherwise the counting device, or the recording one when the options ask for recorded
// draws. A failed window is logged and flagged in windowFailed_, and the run goes on with one of
// the headless devices.
RenderModule::RenderModule(const HostOptions& o)
    : width_(std::max(1, o.windowWidth)), height_(std::max(1, o.windowHeight)) {
  Input::Reset();
  GL::Reset();
  vsync_ = Settings::GetBool("render.vsync", true);
  screenshotFile_ = o.screenshotFile.string();
  screenshotFrame_ = o.screenshotFrame;
  if (!o.runtime.headless) {
    std::string error;
    window_ = Window::Open("frostlane", width_, height_, vsync_, error);
    if (window_) {
      // The drawable size in pixels replaces the size asked for, since the two can differ.
      window_->DrawableSize(width_, height_);
      device_ = std::make_unique<GlDevice>();
    } else {
      windowFailed_ = true;
      Log::Error("{}; start the game with --headless to run without a window", error);
    }
  }
  if (!device_ && !o.recordDraws) device_ = std::make_unique<CountingDevice>();
  if (!device_) {
    auto rec = std::make_unique<RecordingDevice>();
    // recorder_ is a plain second pointer to the device that device_ owns; it stays valid until
    // the destructor resets device_.
    recorder_ = rec.get();
    device_ = std::move(rec);
  }
  if (auto* gl = dynamic_cast<GlDevice*>(device_.get())) gl->SetFallback(DefaultMaterialFor("UI/Default"));
}

// The order matters: kept objects and materials go before the shaders that the materials point to,
// all of them while the device still exists, and the device before the window it draws to.
RenderModule::~RenderModule() {
  kept_.clear();
  builtinMaterials_.clear();
  shaders_.clear();
  device_.reset();
  window_.reset();
}

// With a window open this lasts only until the next Render, which reads the size from the window
// again.
void RenderModule::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// Made on first use and then shared by all callers asking for the same shader name; the module
// keeps ownership, so the pointer holds until the module is destroyed.
Material* RenderModule::DefaultMaterialFor(const std::string& shader) {
  auto& slot = builtinMaterials_[shader];
  if (!slot) {
    slot = std::make_unique<Material>(FindShader(shader));
    slot->SetName("Default-" + shader);
  }
  return slot.get();
}

Material* RenderModule::DefaultMaterial() { return DefaultMaterialFor("Lit"); }

// Ties the object's life to the scene active now. Without an active scene the key is null, which
// no unloading scene matches, so the object stays until the module goes.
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
  // listIndex_ is both the position in renderers_ and the mark of membership (-1: not listed), so
  // adding twice does nothing.
  if (r->listIndex_ >= 0) return;
  r->listIndex_ = int(renderers_.size());
  renderers_.push_back(r);
}

void RenderModule::RemoveRenderer(Renderer* r) {
  int i = r->listIndex_;
  if (i < 0) return;
  // Constant-time removal: the last renderer moves into the gap. Removing index 1 of 4 puts the
  // one from index 3 at 1. The list therefore keeps no order.
  renderers_[i] = renderers_.back();
  renderers_[i]->listIndex_ = i;
  renderers_.pop_back();
  // Comes after the move, because when r is itself the last entry the lines above have just
  // written i into it again.
  r->listIndex_ = -1;
  if (r->visible_) {
    r->visible_ = false;
    // A renderer switched off on a shown object is no longer seen; a hidden or
    // destroyed object gets no callbacks.
    GameObject* go = r->GetGameObject();
    if (go && go->ActiveInHierarchy() && r->IsAlive()) {
      // References are gathered first, as a callback may destroy behaviours that are still to be
      // called.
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

// With several tagged cameras the one added first wins; null when none has the tag.
Camera* RenderModule::MainCamera() const {
  for (Camera* c : cameras_)
    if (c->GetGameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

// Both kinds of hook share one list and one id counter, so RemoveHook needs only the id. Hooks of
// a kind run in the order they were added.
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

// A null material is allowed and becomes the default one when drawn. Queued meshes are not culled:
// neither the frustum nor a camera's mask is tested for them.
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

// Sets visible_ for each renderer, meaning seen by at least one camera; DrawCamera still tests
// against its own camera. The costly frustum tests are repeated only when the views, the
// renderer's bounds version or its layer changed, so a still scene under a still camera needs
// none.
void RenderModule::UpdateVisibility() {
  std::vector<View> views;
  views.reserve(cameras_.size());
  for (Camera* c : cameras_) views.push_back({c->GetFrustum(), c->cullingMask});
  const bool sameViews = views.size() == views_.size() &&
                         std::equal(views.begin(), views.end(), views_.begin(), [](const View& a, const View& b) {
                           // Planes are compared bit by bit. A difference that means nothing, such
                           // as 0 against -0, merely costs a new round of tests.
                           return a.mask.value == b.mask.value &&
                                  std::memcmp(&a.frustum.planes, &b.frustum.planes, sizeof(a.frustum.planes)) == 0;
                         });
  if (!sameViews) {
    views_ = std::move(views);
    // Outdates the cached result of every renderer at once, without touching them.
    ++viewsGeneration_;
  }
  rendererBounds_.resize(renderers_.size());
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  const uint64_t layers = GameObject::LayerChangeCount();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i];
    rendererBounds_[i] = r->GetBounds();
    // The count covers layer changes in general, so the object is asked for its layer only after
    // some layer changed somewhere.
    if (r->layerSeen_ != layers) {
      r->layer_ = r->GetGameObject()->Layer();
      r->layerSeen_ = layers;
    }
    const int layer = r->layer_;
    if (r->cullViews_ != viewsGeneration_ || r->cullBounds_ != r->boundsVersion_ || r->cullLayer_ != layer) {
      bool inView = false;
      // Stops at the first camera that sees the renderer. With no cameras the loop does not run
      // and everything counts as out of view.
      for (size_t k = 0; k < views_.size() && !inView; ++k)
        inView = views_[k].mask.Contains(layer) && views_[k].frustum.Intersects(rendererBounds_[i]);
      r->inView_ = inView;
      r->cullViews_ = viewsGeneration_;
      r->cullBounds_ = r->boundsVersion_;
      r->cullLayer_ = layer;
    }
    // forceRenderingOff is applied outside the cached part, so that switching it takes effect
    // without a new frustum test.
    const bool seen = !r->forceRenderingOff && r->inView_;
    if (seen != r->visible_) changes.emplace_back(r, seen);
  }
  // Callbacks may switch renderers and objects on or off; they run after the pass.
  for (auto& [ref, seen] : changes) {
    Renderer* r = ref.Get();
    // An earlier callback may have destroyed this renderer or taken it off the list;
    // RemoveRenderer has then dealt with its visibility already.
    if (!r || r->listIndex_ < 0) continue;
    // Set before the callbacks: if one of them removes the renderer, RemoveRenderer finds it
    // visible and reports it as no longer seen.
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

// Draws one camera's whole picture in a fixed order: clear, opaque renderers, queued meshes, sky,
// transparent renderers, billboards, camera hooks.
void RenderModule::DrawCamera(Camera& camera) {
  RenderDevice& d = *device_;
  RenderTexture* target = camera.GetTargetTexture();
  d.SetTarget(target);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:  // the sky follows the opaque scene
    case CameraClearFlags::SolidColor:
      d.Clear(true, true, camera.backgroundColor);
      break;
    case CameraClearFlags::Depth:
      // Colour stays, so this camera draws over what earlier ones left in the same target, yet is
      // not hidden by their depth.
      d.Clear(true, false, camera.backgroundColor);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  const Matrix4x4 vp = camera.ViewProjectionMatrix();
  const Matrix4x4 view = camera.WorldToCameraMatrix();
  // The third row of the view matrix (glm indexes column first). Its dot product with a point
  // gives the depth along the view, growing away from the camera, without a full matrix product.
  const Vector4 depthRow{view[0][2], view[1][2], view[2][2], view[3][2]};
  const Frustum frustum = Frustum::FromMatrix(vp);
  const SceneLighting lighting = SceneLightingFor(camera);
  const Vector3 eye = camera.GetTransform()->Position();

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
    const Bounds& b = rendererBounds_[i];
    const float z = glm::dot(depthRow, Vector4(b.center, 1.0f));
    // Queue 2499 still sorts as opaque, 2500 as transparent.
    if (m->RenderQueue() >= 2500) {
      transparent.push_back({r, m, z});
    } else {
      // How far the bounds are from the camera at their nearest point: a ground or a wall
      // that reaches the camera is drawn before what it hides behind it, however far its
      // centre lies. The distance, not the depth along the view: a floor far below that
      // also reaches behind the camera (a valley under the whole track) would otherwise
      // count as nearest of all and be shaded over the whole screen before what covers it.
      const Vector3 gap = glm::max(glm::abs(eye - b.center) - b.extents, Vector3(0.0f));
      opaque.push_back({r, m, glm::length(gap)});
    }
  }
  // Opaque queue by queue, each front to back, so the software rasteriser's depth test
  // throws away what is hidden before it is shaded (a later queue holds what is mostly
  // hidden, such as the valley far below the whole track); transparent back to front.
  std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
    if (a.m->RenderQueue() != b.m->RenderQueue()) return a.m->RenderQueue() < b.m->RenderQueue();
    // At equal distance, often 0 for boxes around the eye, ordering by material address puts draws
    // of one material side by side.
    return a.depth != b.depth ? a.depth < b.depth : a.m < b.m;
  });
  std::sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) {
    if (a.m->RenderQueue() != b.m->RenderQueue()) return a.m->RenderQueue() < b.m->RenderQueue();
    // sortingOrder outranks depth: within a queue, a higher order is drawn later even if it lies
    // farther away.
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    return a.depth > b.depth;
  });
  for (auto& it : opaque) it.r->Draw(d, vp, lighting);
  for (auto& q : meshes_)
    if (Mesh* mesh = q.mesh.Get()) {
      Material* m = q.material.Get() ? q.material.Get() : DefaultMaterial();
      d.DrawMesh(*mesh, *m, q.matrix, vp, lighting);
    }
  // The sky has to be there before the transparent things, which blend with what is already drawn.
  if (camera.clearFlags == CameraClearFlags::Skybox) DrawSky(d, camera);
  for (auto& it : transparent) it.r->Draw(d, vp, lighting);
  DrawBillboards(camera, vp);

  RenderView v{d, &camera, vp, camera.PixelWidth(), camera.PixelHeight()};
  for (size_t i = 0; i < hooks_.size(); ++i)
    if (!hooks_[i].overlay) hooks_[i].draw(v);
}

// Builds camera-facing quads from the queue, which is left as it is so that the next camera can
// draw it too.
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
  // Sends the quads gathered so far with the current batch state; it does nothing while there are
  // none, as on the first billboard.
  auto flush = [&] {
    if (verts.empty()) return;
    device_->DrawVertices(PrimitiveMode::Quads, verts.data(), verts.size(), batchMat, batchTex, vp, false);
    verts.clear();
  };
  Material* spriteMat = DefaultMaterialFor("Sprites/Default");
  for (const Key& k : keys) {
    const Billboard* b = &billboards_[k.index];
    // Billboards whose centre is at or before the near plane are left out whole.
    if (k.z <= camera.nearClipPlane) continue;
    // A sprite takes precedence over a plain texture; with neither, white leaves just the
    // billboard's colour.
    const Texture* tex = b->sprite ? b->sprite->GetTexture() : b->texture ? b->texture : Texture2D::White();
    const Material* mat = b->material ? b->material : spriteMat;
    if (tex != batchTex || mat != batchMat) {
      // Has to run before batchTex and batchMat change, because the waiting quads belong to the
      // old pair. Depth order comes first, so textures A, B, A in a row make three draws.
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
    // Half-axes of the quad, turned in the camera's plane by degrees. Size 2 reaches 1 to each
    // side; at 90 degrees rx points along up and ry along minus right.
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
  // Visibility and its callbacks are the game's business; the draws are only the
  // back end's, and one that keeps nothing needs no sorting, batching or canvas geometry.
  if (device_->DiscardsDraws()) {
    device_->BeginFrame(width_, height_);
    ++framesRendered_;
    return;
  }
  // Drawing must not change which render texture the game has active, so it is put back at the
  // end.
  RenderTexture* saved = RenderTexture::Active();
  device_->BeginFrame(width_, height_);
  // Sorted as a copy, because MainCamera relies on the order of adding. The stable sort draws
  // cameras of equal depth in that order too.
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  bool screenCleared = false;
  for (Camera* c : order) {
    // True once a camera draws to the window, whatever its clear flags. If all draw into render
    // textures, the window is cleared to black below instead of keeping old pixels.
    screenCleared = screenCleared || !c->GetTargetTexture();
    DrawCamera(*c);
  }
  // The last camera may have left its render texture set, and the overlay belongs on the window.
  device_->SetTarget(nullptr);
  if (!screenCleared) device_->Clear(true, true, Color::Black());
  // Overlay hooks get no camera and work in pixels: on a 1280 by 720 window, (0, 0) is the bottom
  // left corner and (1280, 720) the top right.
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

// False, with the reason logged, if the device has no pixels to read or the file cannot be
// written.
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

}  // namespace engine

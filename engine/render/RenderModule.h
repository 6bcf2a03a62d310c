// The render module: owns the window (when there is one) and the drawing back end,
// keeps the lists of cameras and renderers, computes visibility every frame and draws
// the cameras, then the overlays (UI). RenderModule.cpp is the renderer,
// RenderWindowLoop.cpp the windowed run and its input, RenderAssetLoaders.cpp what it
// loads for the asset database. Headless runs get the recording device (or the counting
// one when nothing reads the draws back); all the
// rest (bounds, visibility, viewport maths, render-texture bookkeeping) is the same.
//
// Other modules draw through hooks: a camera hook runs after each camera's scene with
// that camera's matrices (world-space UI), an overlay hook once per frame on the window
// with a pixel projection (screen-space UI). Loose quads go through Graphics.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Module.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

struct SDL_WindowEvent;

namespace engine {

class AssetDatabase;
class Camera;
class Material;
class Mesh;
class RecordingDevice;
class Renderer;
class Runtime;
class Scene;
class Shader;
class Window;
struct HostOptions;

// What a drawing hook gets.
struct RenderView {
  RenderDevice& device;
  Camera* camera;  // null for overlays
  Matrix4x4 viewProjection;
  int width, height;  // of the target, in pixels
};

class RenderModule final : public Module, public WindowDriver {
 public:
  explicit RenderModule(const HostOptions& options);
  ~RenderModule() override;
  const char* Name() const override { return "render"; }
  static RenderModule* Current();
  // Loads textures, sprites, meshes and materials for `assets`, and shader files from it.
  void UseAssets(AssetDatabase& assets);

  void BeginFrame() override;
  void Render() override;
  void EndFrame() override;
  void SceneUnloading(Scene& scene) override;

  // WindowDriver: real time, window events, presenting, the screenshot.
  int RunWindowLoop(Runtime& runtime, int maxFrames) override;
  // One windowed frame of `seconds`; false when the window was closed.
  bool RunOneFrame(Runtime& runtime, double seconds);
  bool HasWindow() const { return window_ != nullptr; }
  // The window, or null (headless, or none could be opened).
  Window* GetWindow() const { return window_.get(); }
  // Off for benchmarks: frames run as fast as they can.
  void SetFramePacing(bool on) { pacing_ = on; }

  RenderDevice& Device() { return *device_; }
  // The headless recording device, or null when drawing to a window or only counting.
  RecordingDevice* Recorder() const { return recorder_; }

  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  // Headless runs pretend a screen of this size (default: the window size option).
  void SetScreenSize(int width, int height);

  Shader* FindShader(const std::string& name);
  // White lit material for renderers that have none.
  Material* DefaultMaterial();
  // A shared material of a built-in shader ("UI/Default", "Sprites/Default", ...).
  Material* DefaultMaterialFor(const std::string& shader);
  // Keeps an asset made at run time until the scene active now unloads.
  void Keep(std::unique_ptr<Object> object);
  // Keep() through the running module, returning the asset. Without a module nothing
  // would free it, and nothing draws it either.
  template <class T>
  static T* Adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    if (RenderModule* m = Current())
      m->Keep(std::move(object));
    else
      object.release();
    return raw;
  }

  void AddRenderer(Renderer* r);
  void RemoveRenderer(Renderer* r);
  void AddCamera(Camera* c);
  void RemoveCamera(Camera* c);
  const std::vector<Renderer*>& Renderers() const { return renderers_; }
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  Camera* MainCamera() const;

  int AddCameraHook(std::function<void(const RenderView&)> hook);
  int AddOverlayHook(std::function<void(const RenderView&)> hook);
  void RemoveHook(int id);

  void QueueBillboard(const Billboard& b) { billboards_.push_back(b); }
  void QueueMesh(Mesh* mesh, const Matrix4x4& m, Material* material);

  // Writes what the window shows now as PNG. False without pixels or on a write error.
  bool WriteScreenshot(const std::string& file);
  uint64_t FramesRendered() const { return framesRendered_; }

 private:
  void UpdateVisibility();
  void DrawCamera(Camera& camera);
  void DrawBillboards(Camera& camera, const Matrix4x4& viewProjection);
  bool PumpEvents(Runtime& runtime);
  void HandleWindowEvent(Runtime& runtime, const SDL_WindowEvent& event);

  AssetDatabase* assets_ = nullptr;
  std::unique_ptr<Window> window_;
  std::unique_ptr<RenderDevice> device_;
  RecordingDevice* recorder_ = nullptr;
  int width_, height_;
  bool windowFailed_ = false;
  bool pacing_ = true;
  bool vsync_ = true;
  std::string screenshotFile_;
  int screenshotFrame_ = -1;
  bool screenshotFailed_ = false;

  std::vector<Renderer*> renderers_;
  std::vector<Bounds> rendererBounds_;  // world bounds of this frame, by list index
  std::vector<Camera*> cameras_;
  // What the cameras saw from at the last visibility pass (frustum and culling mask, in
  // camera order), and a generation that goes up whenever that changes: a renderer whose
  // box and layer stayed put keeps its answer for as long as the views do.
  struct View {
    Frustum frustum;
    LayerMask mask;
  };
  std::vector<View> views_;
  uint64_t viewsGeneration_ = 1;
  std::map<std::string, std::unique_ptr<Shader>> shaders_;
  std::map<std::string, std::unique_ptr<Material>> builtinMaterials_;
  std::vector<std::pair<const Scene*, std::unique_ptr<Object>>> kept_;

  struct Hook {
    int id;
    bool overlay;
    std::function<void(const RenderView&)> draw;
  };
  std::vector<Hook> hooks_;
  int nextHook_ = 1;

  struct QueuedMesh {
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    Ref<Material> material;
  };
  std::vector<Billboard> billboards_;
  std::vector<QueuedMesh> meshes_;
  uint64_t framesRendered_ = 0;
};

}  // namespace engine

// An engine module (physics, rendering, audio, ...) plugs into the frame through these
// hooks. The runtime calls them in the order the modules were added.
#pragma once

namespace engine {

class Scene;

class Module {
 public:
  virtual ~Module() = default;
  virtual const char* Name() const = 0;
  // Frame start: input and window events.
  virtual void BeginFrame() {}
  // After the behaviours' FixedUpdate of one fixed step.
  virtual void FixedStep(float /*dt*/) {}
  // After Update and the routine phase: animation, tweens, particles, audio.
  virtual void AfterUpdate(float /*dt*/) {}
  // After LateUpdate: visibility and drawing.
  virtual void Render() {}
  // After the end-of-frame routines, before destroyed objects are freed.
  virtual void EndFrame() {}
  // A scene's objects were built but not yet awoken (static geometry is final here).
  virtual void SceneBuilt(Scene& /*scene*/) {}
  // A scene's objects were built and activated.
  virtual void SceneLoaded(Scene& /*scene*/) {}
  // A scene is about to be unloaded (its objects still exist).
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

class Runtime;

// A module that owns a window drives the frames itself (real time, input, presenting).
class WindowDriver {
 public:
  virtual ~WindowDriver() = default;
  // Runs frames until the window closes or `maxFrames` (when positive) have run.
  // Returns the process exit code.
  virtual int RunWindowLoop(Runtime& runtime, int maxFrames) = 0;
};

}  // namespace engine

/*
 * Hands the canvas set in the reflected field to the main camera once, at Start; without a canvas
 * it logs an error and changes nothing.
 */
#include "_InGame/Scripts/UI/UISnowFall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

FL_REGISTER(UISnowFall, Behaviour);
void UISnowFall::Reflect(FieldBuilder<UISnowFall>& f) { f.Field("canvasSnowFall", &UISnowFall::canvasSnowFall); }

void UISnowFall::Start() {
  Canvas* canvas = canvasSnowFall.Get();
  if (!canvas) {
    Log::Error("UISnowFall on '{}' has no canvasSnowFall: no snowfall is shown", GetGameObject()->Name());
    return;
  }
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  Camera* main = Camera::Main();
  // Without a main camera the canvas is drawn as an overlay.
  if (!main) Log::Warning("UISnowFall on '{}': the scene has no main camera", GetGameObject()->Name());
  // Also reached with a null camera, after the warning.
  canvas->SetWorldCamera(main);
}

/*
 * Builds the engine's modules and wires them together. `AddModule` takes ownership of each one and
 * hands back a plain pointer, which later lines pass on: the asset database to physics, render and
 * audio, the renderer to UI, effects and device, the UI to the SDK module. A module must therefore
 * be added before the first line that uses its pointer.
 */
#include "engine/host/EngineModules.h"

#include "engine/anim/AnimModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/HostOptions.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceModule.h"
#include "engine/fx/FxModule.h"
#include "engine/nav/NavWorld.h"
#include "engine/net/HttpModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderModule.h"
#include "engine/sdk/SdkModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/UiModule.h"

namespace engine {

void AddEngineModules(Runtime& rt, const HostOptions& o) {
  // The project file (scene list, layers) is read here, before anything needs a layer.
  AssetDatabase* assets =
      rt.AddModule(std::make_unique<AssetDatabase>(o.runtime.assetDir, o.runtime.generatedAssetDir));
  rt.AddModule(std::make_unique<PrefsModule>(o.runtime.dataDir / "prefs.db"));

  PhysicsWorld* physics = rt.AddModule(std::make_unique<PhysicsWorld>());
  // Physics, like render below, gets the assets through a call after it is added, not through its
  // constructor.
  physics->Configure(*assets);
  rt.AddModule(std::make_unique<NavWorld>());

  RenderModule* render = rt.AddModule(std::make_unique<RenderModule>(o));
  render->UseAssets(*assets);
  // The pointer is kept for `SdkModule` at the end of the list.
  UiModule* ui = rt.AddModule(std::make_unique<UiModule>(render));
  rt.AddModule(AudioModule::Create(o, *assets));
  rt.AddModule(std::make_unique<AnimModule>());
  rt.AddModule(std::make_unique<FxModule>(render));
  rt.AddModule(std::make_unique<TweenModule>());
  rt.AddModule(DeviceModule::Create(o, render));

  rt.AddModule(HttpModule::Create(o));
  rt.AddModule(
      std::make_unique<SdkModule>(SdkModule::Options{o.runtime.headless, o.runtime.dataDir, o.runtime.assetDir}, ui));
}

}  // namespace engine

/*
 * Waits in a coroutine begun by `Start`, then loads the next scene and counts the switch once the
 * load completes.
 */
#include "engine/host/SceneSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace engine {

FL_REGISTER(SceneSwitcher, Behaviour);
void SceneSwitcher::Reflect(FieldBuilder<SceneSwitcher>& f) {
  f.Field("nextScene", &SceneSwitcher::nextScene).Field("delaySeconds", &SceneSwitcher::delaySeconds);
}

// The completion callback below captures `this`, so the object has to outlive the scene it came
// from.
void SceneSwitcher::Awake() { DontDestroyOnLoad(GetGameObject()); }

void SceneSwitcher::Start() {
  if (!nextScene.empty()) StartCoroutine(SwitchLater());
}

Routine SceneSwitcher::SwitchLater() {
  co_await WaitForSeconds{delaySeconds};
  auto op = SceneManager::LoadSceneAsync(nextScene);
  op->OnCompleted([this] {
    ++switches;
    Log::Info("scene '{}' is active", SceneManager::GetActiveScene()->Name());
  });
}

}  // namespace engine

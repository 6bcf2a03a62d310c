// Shared set-up of the render tests: a headless harness on the render test assets and
// small builders for cameras and primitives.
#pragma once

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace render_test {

using namespace engine;

inline HarnessOptions Assets() {
  HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/render/assets";
  return o;
}

inline Camera* MakeCamera(const std::string& name = "Main Camera", Vector3 at = {0, 0, 0}, Vector3 euler = {0, 0, 0}) {
  GameObject* go = GameObject::Create(name);
  go->SetTag("MainCamera");
  go->GetTransform()->SetPosition(at);
  go->GetTransform()->SetEulerAngles(euler);
  return go->AddComponent<Camera>();
}

inline MeshRenderer* MakePrimitive(const std::string& mesh, Vector3 at, const std::string& name = "Thing") {
  GameObject* go = GameObject::Create(name);
  go->GetTransform()->SetPosition(at);
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetMesh(AssetDatabase::Current()->Load<Mesh>(mesh));
  return r;
}

}  // namespace render_test

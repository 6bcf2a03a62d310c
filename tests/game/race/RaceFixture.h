// Small racers built in code for the race tests, on the content under
// tests/data/race/assets: the game's layers and tags, its racer animator controller
// and two plain models.
#pragma once

#include <string>

#include "_InGame/Scripts/Bridges/BridgeBase.h"
#include "_InGame/Scripts/Character/Character.h"
#include "_InGame/Scripts/Manager/GamePlayManager.h"
#include "_InGame/Scripts/SnowBall/SnowBallRoll.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/harness/Harness.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace race_test {

inline engine::HarnessOptions RaceAssets() {
  engine::HarnessOptions o;
  o.assetDir = std::string(FROSTLANE_TEST_DATA) + "/race/assets";
  return o;
}

inline engine::AnimatorController* RacerController() {
  return engine::AssetDatabase::Current()->Load<engine::AnimatorController>("data/anim/RacerAnimator");
}

inline engine::GameObject* SkinModel(const std::string& path = "templates/ModelA") {
  std::string error;
  return engine::AssetDatabase::Current()->LoadTemplate(path, error);
}

// An object whose components are set up before their creation steps run: it stays
// hidden until Show().
inline engine::GameObject* Hidden(const std::string& name, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

// A racer of type T at `position`: a rigid body without gravity (turning frozen) with a
// body box tagged "Player" or "Bot", a skin holder with a default model (a model copy
// with an animator, as the race scenes place it), and a snowball with its trigger below
// "HoldSnowBall".
// Hidden: set its fields, then Show() runs its creation step.
template <class T = Character>
T* MakeRacer(const std::string& name, AgentType agent, const engine::Vector3& position = engine::Vector3(0.0f)) {
  using namespace engine;
  GameObject* root = Hidden(name);
  root->GetTransform()->SetPosition(position);
  root->SetTag(agent == AgentType::Player ? "Player" : "Bot");
  auto* body = root->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetConstraints(RigidbodyConstraints{RigidbodyConstraints::FreezeRotation});
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize(Vector3(0.8f, 1.8f, 0.6f));
  box->SetCenter(Vector3(0, 0.9f, 0));
  T* racer = root->AddComponent<T>();
  racer->agentType = agent;
  racer->rigibody = body;
  racer->boxCollider = box;
  racer->runtimeAnimatorController = RacerController();

  GameObject* holder = GameObject::Create("SkinCharacter", root->GetTransform());
  GameObject* model = Instantiate(SkinModel(), holder->GetTransform());
  model->AddComponent<Animator>()->controller = RacerController();
  racer->skinCharacter = holder;

  GameObject* hold = GameObject::Create("HoldSnowBall", root->GetTransform());
  hold->GetTransform()->SetLocalPosition(Vector3(0, 0, 1));
  GameObject* ballObject = GameObject::Create("SnowBall", hold->GetTransform());
  ballObject->SetTag("SnowBall");
  auto* trigger = ballObject->AddComponent<SphereCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.5f);
  SnowBallRoll* ball = ballObject->AddComponent<SnowBallRoll>();
  ball->colliderSnowBall = trigger;
  ball->holdSnowBall = hold->GetTransform();
  ball->rollSpeed = 100;
  ball->rollScale = 0.2f;
  ball->rollDescale = 0.5f;
  hold->GetTransform()->SetLocalScale(Vector3(ball->initScaleValue));
  racer->snowBall = ball;
  return racer;
}

// A lane at z 20 whose road (unit length along z) has been built to `built`, with its
// barrier at the road's end.
template <class T = BridgeBase>
T* MakeLane(float built, AgentType owner = AgentType::BlueBot) {
  engine::GameObject* go = Hidden("Lane");
  go->GetTransform()->SetPosition(engine::Vector3(2, 0, 20));
  T* lane = go->AddComponent<T>();
  lane->agentType = owner;
  engine::GameObject* road = engine::GameObject::Create("Road", go->GetTransform());
  road->GetTransform()->SetLocalScale(engine::Vector3(2, 0.2f, built));
  engine::GameObject* block = engine::GameObject::Create("Block", go->GetTransform());
  block->SetTag("BlockRoad");
  block->GetTransform()->SetLocalPosition(engine::Vector3(0, 0.5f, built));
  lane->holdRoadBridge = road->GetTransform();
  lane->blockRoadBridge = block;
  lane->blockRoadTransform = block->GetTransform();
  lane->numberSnowBallToFillUpBridge = 1;
  go->SetActive(true);
  return lane;
}

inline void Show(engine::Component* c) { c->GetGameObject()->SetActive(true); }

// A race state manager in the active scene, started (WaitForReviewMap) after a frame.
inline GamePlayManager* MakeRaceState(engine::Harness& h) {
  engine::GameObject* go = Hidden("GamePlayManager");
  GamePlayManager* m = go->AddComponent<GamePlayManager>();
  go->SetActive(true);
  h.Step();
  return m;
}

}  // namespace race_test

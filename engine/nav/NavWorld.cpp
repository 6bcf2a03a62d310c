/*
 * Turns a built scene into a loaded navmesh and hands the per-frame work to NavState. BakeScene
 * reads the scene's navigation settings, gathers collider triangles, and hashes both into a key;
 * only a key absent from the recent bakes leads to a new build. The bake, found or fresh, then
 * goes to NavState::Load. Agents, obstacles, sampling and the frame update pass straight through
 * to the same NavState.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Reloading a level (a retry) finds its bake here; a few levels are kept.
constexpr size_t kCachedBakes = 4;

// The static colliders of the walkable layers, as triangles. At this point no object is
// awoken, so what counts is each object's own active switch up the hierarchy.
NavGeometry CollectGeometry(const Scene& scene, const NavSettings& settings) {
  NavGeometry g;
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  // Roots go in reversed because the stack is popped from its back, so they are visited in scene
  // order. Children are pushed the same way below, which makes this a depth-first walk with each
  // parent before its children, and the triangles come out in a repeatable order.
  std::vector<GameObject*> stack(scene.RootObjects().rbegin(), scene.RootObjects().rend());
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    // What sits under a Rigidbody moves with it.
    if (!go->IsAlive() || !go->ActiveSelf() || go->GetComponent<Rigidbody>()) continue;
    // A layer that is not walkable leaves out this object's own colliders only; its children are
    // still visited.
    if (settings.walkableLayers.Contains(go->Layer()))
      for (Collider* c : go->GetComponents<Collider>()) {
        if (!c->IsEnabled() || c->IsTrigger()) continue;
        // The buffers are shared by all colliders to reuse their memory, so they must be emptied
        // here, or earlier triangles would be added again under this collider's area.
        vertices.clear();
        indices.clear();
        c->WorldShape().AppendTriangles(vertices, indices);
        g.Add(vertices, indices, settings.layerArea[go->Layer()]);
      }
    const auto& children = go->GetTransform()->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back((*it)->GetGameObject());
  }
  return g;
}

}  // namespace

struct NavWorld::Impl {
  NavState state;
  std::vector<std::pair<uint64_t, std::shared_ptr<const NavBake>>> bakes;  // most recent last
  bool lastReused = false;
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because the unique_ptr can delete Impl only where its type is complete.
NavWorld::~NavWorld() { impl_.reset(); }

NavWorld* NavWorld::Current() { return Runtime::CurrentModule<NavWorld>(); }

void NavWorld::SceneBuilt(Scene& scene) { BakeScene(scene); }

// The mesh goes with its scene; dropping it first spares rebuilding tiles for every
// obstacle that is switched off on the way out.
void NavWorld::SceneUnloading(Scene&) { impl_->state.Unload(); }

void NavWorld::AfterUpdate(float dt) { impl_->state.Update(dt); }

bool NavWorld::BakeScene(const Scene& scene) {
  Impl& w = *impl_;
  w.lastReused = false;
  NavSettings settings;
  std::vector<std::string> errors;
  const bool wanted = NavSettings::Parse(scene.Settings(), settings, errors);
  // Settings errors are reported but do not stop the bake by themselves; what Parse returned
  // decides that.
  for (const std::string& e : errors) Log::Error("scene '{}': navigation: {}", scene.Name(), e);
  if (!wanted) {
    // Without this a scene that wants no navigation would keep the mesh of an earlier bake.
    w.state.Unload();
    return false;
  }
  const NavGeometry geometry = CollectGeometry(scene, settings);
  const uint64_t key = geometry.Hash(settings);
  std::shared_ptr<const NavBake> bake;
  auto found = std::find_if(w.bakes.begin(), w.bakes.end(), [key](const auto& b) { return b.first == key; });
  if (found != w.bakes.end()) {
    bake = found->second;
    // The entry is taken out here and appended again below, which moves it to the recent end. With
    // keys A B C D, a hit on B leaves A C D B, and a new key E then pushes out A.
    w.bakes.erase(found);
    w.lastReused = true;
  } else {
    auto fresh = std::make_shared<NavBake>();
    std::string error;
    if (!NavMeshBuilder::Build(geometry, settings, *fresh, error)) {
      Log::Error("scene '{}': the navmesh was not baked: {}", scene.Name(), error);
      w.state.Unload();
      return false;
    }
    bake = std::move(fresh);
  }
  // Caching comes before loading, so a bake stays available for reuse even if Load fails.
  w.bakes.emplace_back(key, bake);
  // The list grows by at most one entry per call, so dropping the single oldest one is enough to
  // keep the limit.
  if (w.bakes.size() > kCachedBakes) w.bakes.erase(w.bakes.begin());
  std::string error;
  if (!w.state.Load(*bake, settings, error)) {
    Log::Error("scene '{}': the navmesh could not be loaded: {}", scene.Name(), error);
    return false;
  }
  return true;
}

void NavWorld::ClearBakeCache() { impl_->bakes.clear(); }
bool NavWorld::LastBakeReused() const { return impl_->lastReused; }
bool NavWorld::HasNavMesh() const { return impl_->state.Loaded(); }
const NavSettings& NavWorld::Settings() const { return impl_->state.Settings(); }

bool NavWorld::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) const {
  return impl_->state.Sample(position, hit, maxDistance, areaMask);
}

void NavWorld::Add(NavMeshAgent* agent) { impl_->state.AddAgent(agent); }
void NavWorld::Remove(NavMeshAgent* agent) { impl_->state.RemoveAgent(agent); }
void NavWorld::Add(NavMeshObstacle* obstacle) { impl_->state.AddObstacle(obstacle); }
void NavWorld::Remove(NavMeshObstacle* obstacle) { impl_->state.RemoveObstacle(obstacle); }

}  // namespace engine

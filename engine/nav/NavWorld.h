// The navigation module. When a scene has been built (its objects exist, none awoken) it
// bakes a navmesh from the scene's static colliders as the scene's "navigation" settings
// say (NavSettings.h), reusing the bake of an earlier load of the same geometry. Each
// frame, after Update, it re-cuts moved obstacles, takes over agents whose transforms game
// code moved, steps the crowd and writes the agents' positions to their transforms.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Module.h"
#include "engine/nav/NavMeshHit.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
struct NavSettings;

class NavWorld final : public Module {
 public:
  NavWorld();
  ~NavWorld() override;
  const char* Name() const override { return "nav"; }
  // The module of the current run, or null.
  static NavWorld* Current();

  void SceneBuilt(Scene& scene) override;
  void SceneUnloading(Scene& scene) override;
  void AfterUpdate(float dt) override;

  // Bakes `scene`'s navmesh now (SceneBuilt does this); false when it has none.
  bool BakeScene(const Scene& scene);
  // Forgets earlier bakes, so that the next one is made from scratch.
  void ClearBakeCache();
  // Whether the last bake came from the cache.
  bool LastBakeReused() const;
  bool HasNavMesh() const;
  const NavSettings& Settings() const;

  bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) const;

 private:
  friend class NavMeshAgent;
  friend class NavMeshObstacle;
  void Add(NavMeshAgent* agent);
  void Remove(NavMeshAgent* agent);
  void Add(NavMeshObstacle* obstacle);
  void Remove(NavMeshObstacle* obstacle);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

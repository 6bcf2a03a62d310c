// Internal to the navigation module: the loaded navmesh with its tile cache, the crowd
// that moves the agents over it, and the agents and obstacles registered with it. Agents
// and obstacles stay registered while no mesh is loaded; loading one places them.
#pragma once

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/TileCacheHooks.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavState;
struct NavBake;

struct AgentProxy {
  NavMeshAgent* agent = nullptr;
  NavState* state = nullptr;
  int index = -1;         // in the crowd; -1 while off the mesh
  int filter = 0;         // the crowd's query filter for the agent's area mask
  Vector3 written{0.0f};  // the transform's position as the agent last left it
  Vector3 lastTried{0.0f};
  bool hasDestination = false;
  Vector3 destination{0.0f};
  bool dirty = true;  // parameters to hand to the crowd
  float appliedSpeed = -1.0f;
  bool halted = false;
  bool warnedOffMesh = false;
};

// An obstacle as cut into the mesh: a box turned about y, or an upright cylinder, both
// already widened by the agents' radius.
struct ObstacleCut {
  bool box = true;
  Vector3 center{0.0f};
  Vector3 halfExtents{0.0f};
  float yaw = 0.0f;  // radians
  float radius = 0.0f;
  float height = 0.0f;
};

struct ObstacleProxy {
  NavMeshObstacle* obstacle = nullptr;
  dtObstacleRef ref = 0;
  ObstacleCut cut;
  bool shapeDirty = false;
  bool warned = false;
};

class NavState {
 public:
  NavState() = default;
  ~NavState();
  NavState(const NavState&) = delete;
  NavState& operator=(const NavState&) = delete;

  // Replaces the loaded mesh with `bake`'s and puts the registered agents and obstacles on it.
  bool Load(const NavBake& bake, const NavSettings& settings, std::string& error);
  void Unload();
  bool Loaded() const { return crowd_ != nullptr; }
  const NavSettings& Settings() const { return settings_; }

  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  bool SetDestination(AgentProxy* p, const Vector3& target);
  bool Warp(AgentProxy* p, const Vector3& position);
  // The crowd's agent, or null while the agent is off the mesh.
  const dtCrowdAgent* CrowdAgent(const AgentProxy* p) const;
  float RemainingDistance(const AgentProxy* p) const;

  void AddObstacle(NavMeshObstacle* obstacle);
  void RemoveObstacle(NavMeshObstacle* obstacle);

  // Once a frame: obstacles, agents moved by game code, the crowd, the agents' transforms.
  void Update(float dt);
  bool Sample(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) const;

 private:
  struct Freer {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
  };

  bool Project(const Vector3& point, const dtQueryFilter& filter, dtPolyRef& ref, Vector3& onMesh) const;
  void FillFilter(dtQueryFilter& filter, int areaMask) const;
  int FilterFor(int areaMask);
  dtCrowdAgentParams ParamsOf(const AgentProxy* p) const;
  bool Place(AgentProxy* p, const Vector3& at);
  void Unplace(AgentProxy* p);
  void SyncAgent(AgentProxy* p);
  ObstacleCut CutOf(const NavMeshObstacle* o) const;
  void Carve(ObstacleProxy* p);
  void Uncarve(ObstacleProxy* p);
  void FlushTileCache();

  NavSettings settings_;
  TileCacheHooks hooks_;
  std::unique_ptr<dtTileCache, Freer> cache_;
  std::unique_ptr<dtNavMesh, Freer> mesh_;
  std::unique_ptr<dtNavMeshQuery, Freer> query_;
  std::unique_ptr<dtCrowd, Freer> crowd_;
  std::vector<std::unique_ptr<AgentProxy>> agents_;
  std::vector<std::unique_ptr<ObstacleProxy>> obstacles_;
  int filterMasks_[DT_CROWD_MAX_QUERY_FILTER_TYPE] = {};
  int filterCount_ = 0;
  bool warnedFilters_ = false;
};

}  // namespace engine

/*
 * Runs the navmesh of a loaded scene: Load builds the tile cache, mesh, query and crowd from a
 * bake, and Update keeps them in step with the game. Each frame, moved obstacles are recut first,
 * then changes made to agents go into the crowd, the crowd steps, and its positions go back to the
 * transforms. Agents and obstacles are held through proxies that outlast Unload, so a later Load
 * can put them back. An index of -1 marks an agent outside the crowd, and a ref of 0 an obstacle
 * that cuts nothing.
 */
#include "engine/nav/NavState.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxStraightPath = 256;

float Distance2D(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

// The member pointer names the field that holds the owner, so one search serves agents and
// obstacles alike. Null means the owner isn't listed, which the Remove methods take as nothing to
// do.
template <class P, class T>
P* FindProxy(std::vector<std::unique_ptr<P>>& list, const T* owner, T* P::*field) {
  for (auto& p : list)
    if ((*p).*field == owner) return p.get();
  return nullptr;
}

}  // namespace

NavState::~NavState() {
  Unload();
  // The components can live on after this object, so their pointers to the proxies are cleared
  // before the proxies go.
  for (auto& p : agents_) p->agent->proxy_ = nullptr;
  for (auto& p : obstacles_) p->obstacle->proxy_ = nullptr;
}

// --- the mesh ---------------------------------------------------------------------------

bool NavState::Load(const NavBake& bake, const NavSettings& settings, std::string& error) {
  Unload();
  // Must be stored before the filters, cuts and placements below, which read settings_.
  settings_ = settings;
  cache_.reset(dtAllocTileCache());
  mesh_.reset(dtAllocNavMesh());
  query_.reset(dtAllocNavMeshQuery());
  // Stays local until it is set up, so a failure on the way leaves crowd_ empty.
  std::unique_ptr<dtCrowd, Freer> crowd(dtAllocCrowd());
  if (!cache_ || !mesh_ || !query_ || !crowd) {
    error = "out of memory";
    Unload();
    return false;
  }
  if (dtStatusFailed(cache_->init(&bake.cache, &hooks_.alloc, &hooks_, &hooks_)) ||
      dtStatusFailed(mesh_->init(&bake.mesh))) {
    error = "the tile cache or the navmesh refused its parameters";
    Unload();
    return false;
  }
  for (const auto& layer : bake.layers) {
    // The tile cache frees what it is given, with Detour's allocator.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
    std::memcpy(data, layer.data(), layer.size());
    dtCompressedTileRef ref = 0;
    if (dtStatusFailed(cache_->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
      // The cache takes over the buffer only when addTile succeeds; after a failure it is still
      // ours to free.
      dtFree(data);
      error = "a tile did not fit the tile cache";
      Unload();
      return false;
    }
    cache_->buildNavMeshTile(ref, mesh_.get());
  }
  // An upper bound for the crowd, never below 1: agents of radius 0.3 give 1, those of 0.8 give
  // 1.6.
  const float maxRadius = std::max(settings_.agentRadius, 0.5f) * 2.0f;
  if (dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) ||
      !crowd->init(settings_.maxAgents, maxRadius, mesh_.get())) {
    error = "the crowd could not be set up";
    Unload();
    return false;
  }
  // Medium avoidance: good enough among a dozen agents, and cheap.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  // Slot 0 is the one ParamsOf selects for every agent.
  crowd->setObstacleAvoidanceParams(0, &avoid);
  crowd_ = std::move(crowd);
  filterCount_ = 0;
  warnedFilters_ = false;
  // Puts the mask of all areas into slot 0, which FilterFor falls back on once the slots run out.
  // It needs crowd_, hence its place after the move.
  FilterFor(-1);

  // Obstacles are cut and flushed before agents are placed, so that no agent lands on ground about
  // to vanish.
  for (auto& p : obstacles_) Carve(p.get());
  FlushTileCache();
  for (auto& p : agents_) {
    p->warnedOffMesh = false;
    p->dirty = true;
    Place(p.get(), p->agent->GetTransform()->Position());
  }
  return true;
}

void NavState::Unload() {
  // The indices and refs point into objects released below and would mean nothing, or something
  // else, after the next Load.
  for (auto& p : agents_) p->index = -1;
  for (auto& p : obstacles_) p->ref = 0;
  // The crowd and the query refer to the mesh, so they are released before it.
  crowd_.reset();
  query_.reset();
  mesh_.reset();
  cache_.reset();
}

bool NavState::Project(const Vector3& point, const dtQueryFilter& filter, dtPolyRef& ref, Vector3& onMesh) const {
  ref = 0;
  float nearest[3];
  // Detour reports success with a ref of 0 when the box holds no polygon, so both are checked.
  // With the default extents the search reaches 2 units sideways and 4 up and down.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, &settings_.queryExtents.x, &filter, &ref, nearest)) || !ref)
    return false;
  onMesh = ToVector(nearest);
  return true;
}

void NavState::FillFilter(dtQueryFilter& filter, int areaMask) const {
  // Detour's polygon flags are 16 bits wide; a mask of -1 becomes 0xFFFF and lets all of them
  // through.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFF));
  filter.setExcludeFlags(0);
  for (size_t i = 0; i < settings_.areas.size(); ++i) filter.setAreaCost(static_cast<int>(i), settings_.areas[i].cost);
}

// Agents with equal masks share a slot of the crowd. After Load has stored -1, asking for 5 and
// then -1 gives slots 1 and 0. Slots are not given back before the next Load.
int NavState::FilterFor(int areaMask) {
  for (int i = 0; i < filterCount_; ++i)
    if (filterMasks_[i] == areaMask) return i;
  if (filterCount_ == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    if (!warnedFilters_)
      Log::Error("navigation: more than {} different area masks; the others walk every area",
                 DT_CROWD_MAX_QUERY_FILTER_TYPE);
    warnedFilters_ = true;
    return 0;
  }
  filterMasks_[filterCount_] = areaMask;
  FillFilter(*crowd_->getEditableFilter(filterCount_), areaMask);
  return filterCount_++;
}

bool NavState::Sample(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  // The negated comparison also refuses a NaN distance, and one sum is enough to find a NaN or
  // infinity in any coordinate.
  if (!Loaded() || !(maxDistance > 0.0f) || !std::isfinite(position.x + position.y + position.z)) return false;
  dtQueryFilter filter;
  FillFilter(filter, areaMask);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&position.x, extents, &filter, &ref, nearest)) || !ref) return false;
  const float distance = dtVdist(&position.x, nearest);
  // The search box is a cube whose corners lie further away than maxDistance. With a limit of 1, a
  // point 0.8 off along both x and z is inside the cube but about 1.13 away, so it is refused.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  mesh_->getPolyArea(ref, &area);
  hit.position = ToVector(nearest);
  hit.distance = distance;
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

// --- agents -----------------------------------------------------------------------------

void NavState::AddAgent(NavMeshAgent* agent) {
  auto p = std::make_unique<AgentProxy>();
  p->agent = agent;
  p->state = this;
  // Stays valid when agents_ grows, since the vector moves the owning pointers and not the
  // proxies.
  agent->proxy_ = p.get();
  agents_.push_back(std::move(p));
  if (Loaded()) Place(agent->proxy_, agent->GetTransform()->Position());
}

void NavState::RemoveAgent(NavMeshAgent* agent) {
  AgentProxy* p = FindProxy(agents_, agent, &AgentProxy::agent);
  if (!p) return;
  Unplace(p);
  agent->proxy_ = nullptr;
  std::erase_if(agents_, [p](const auto& u) { return u.get() == p; });
}

// Builds the parameters at full speed; SyncAgent lowers maxSpeed afterwards for agents that should
// stand.
dtCrowdAgentParams NavState::ParamsOf(const AgentProxy* p) const {
  const NavMeshAgent* a = p->agent;
  dtCrowdAgentParams params{};
  params.radius = std::max(a->radius_, 0.01f);
  params.height = std::max(a->height_, 0.01f);
  params.maxAcceleration = std::max(a->acceleration_, 0.0f);
  params.maxSpeed = std::max(a->speed_, 0.0f);
  // Both ranges grow with the agent: a radius of 0.5 looks 4 units around for neighbours and 15
  // along the path for shortcuts.
  params.collisionQueryRange = params.radius * 8.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  // No separation force: near a standing agent it balances the slowing pull of the goal
  // and leaves the agent short of its destination. Avoidance keeps agents apart.
  params.separationWeight = 0.0f;
  params.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = static_cast<unsigned char>(p->filter);
  return params;
}

// Adds the agent to the crowd at the nearest point of the mesh and moves its transform there. The
// agent must not hold an index at this point, or its old crowd slot would stay occupied; callers
// that move a placed agent use Unplace first.
bool NavState::Place(AgentProxy* p, const Vector3& at) {
  // Noted even when placing fails, so that SyncAgent tries again only once the agent has moved.
  p->lastTried = at;
  if (!Loaded()) {
    if (!p->warnedOffMesh)
      Log::Warning("NavMeshAgent on '{}': this scene has no navmesh", p->agent->GetGameObject()->Name());
    p->warnedOffMesh = true;
    return false;
  }
  p->filter = FilterFor(p->agent->areaMask_);
  dtPolyRef ref = 0;
  Vector3 on;
  if (!Project(at, *crowd_->getFilter(p->filter), ref, on)) {
    if (!p->warnedOffMesh)
      Log::Warning("NavMeshAgent on '{}' is not close enough to the navmesh to be placed on it",
                   p->agent->GetGameObject()->Name());
    p->warnedOffMesh = true;
    return false;
  }
  dtCrowdAgentParams params = ParamsOf(p);
  p->index = crowd_->addAgent(&on.x, &params);
  if (p->index < 0) {
    Log::Error("NavMeshAgent on '{}': the crowd is full ({} agents; raise navigation \"maxAgents\")",
               p->agent->GetGameObject()->Name(), settings_.maxAgents);
    return false;
  }
  p->appliedSpeed = params.maxSpeed;
  // Together with halted, makes the next SyncAgent send the speed again and stop an agent whose
  // isStopped_ is set.
  p->dirty = true;
  p->halted = false;
  Transform* t = p->agent->GetTransform();
  t->SetPosition(on);
  // Read back instead of copying the point: under a parent the transform may round, and
  // SyncAgent's exact comparison would take the difference for a move by the game.
  p->written = t->Position();
  // A destination outlives a reload or a jump and is asked for again here; it is dropped when no
  // mesh is near it any more.
  if (p->hasDestination) {
    dtPolyRef target = 0;
    Vector3 goal;
    if (Project(p->destination, *crowd_->getFilter(p->filter), target, goal))
      crowd_->requestMoveTarget(p->index, target, &goal.x);
    else
      p->hasDestination = false;
  }
  return true;
}

void NavState::Unplace(AgentProxy* p) {
  if (p->index >= 0 && crowd_) crowd_->removeAgent(p->index);
  p->index = -1;
}

// True means the request was accepted, not that a path exists yet; the crowd finds it in later
// updates. The goal kept is the point on the mesh, not the one asked for. A target off the mesh
// leaves an earlier destination in force.
bool NavState::SetDestination(AgentProxy* p, const Vector3& target) {
  if (p->index < 0 && !Place(p, p->agent->GetTransform()->Position())) return false;
  dtPolyRef ref = 0;
  Vector3 goal;
  if (!Project(target, *crowd_->getFilter(p->filter), ref, goal)) return false;
  if (!crowd_->requestMoveTarget(p->index, ref, &goal.x)) return false;
  p->hasDestination = true;
  p->destination = goal;
  return true;
}

bool NavState::Warp(AgentProxy* p, const Vector3& position) {
  if (!Loaded()) return false;
  dtPolyRef ref = 0;
  Vector3 on;
  // Checked before anything changes, so a refused warp leaves the agent where it is, still on its
  // way.
  if (!Project(position, *crowd_->getFilter(FilterFor(p->agent->areaMask_)), ref, on)) return false;
  Unplace(p);
  // Cleared before Place, which would otherwise send the agent off to its old goal again.
  p->hasDestination = false;
  return Place(p, on);
}

const dtCrowdAgent* NavState::CrowdAgent(const AgentProxy* p) const {
  return p->index >= 0 && crowd_ ? crowd_->getAgent(p->index) : nullptr;
}

float NavState::RemainingDistance(const AgentProxy* p) const {
  const dtCrowdAgent* ag = CrowdAgent(p);
  if (!ag || !p->hasDestination || ag->targetState == DT_CROWDAGENT_TARGET_NONE) return 0.0f;
  // Infinity while the path is pending or has failed, so that a caller waiting for a small
  // distance doesn't take the agent for arrived.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return std::numeric_limits<float>::infinity();
  float points[kMaxStraightPath * 3];
  int count = 0;
  if (dtStatusFailed(query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                              ag->corridor.getPathCount(), points, nullptr, nullptr, &count,
                                              kMaxStraightPath)))
    return std::numeric_limits<float>::infinity();
  float length = 0.0f;
  const float* from = ag->npos;
  // Adds up the legs between corners: from (0,0,0) by (3,0,4) to (3,0,10) is 5 + 6 = 11.
  for (int i = 0; i < count; ++i) {
    length += dtVdist(from, &points[i * 3]);
    from = &points[i * 3];
  }
  return length;
}

// Carries what the game changed since the last frame into the crowd; it must run before the crowd
// steps, or Update would overwrite a moved transform.
void NavState::SyncAgent(AgentProxy* p) {
  NavMeshAgent* a = p->agent;
  const Vector3 position = a->GetTransform()->Position();
  if (p->index < 0) {
    // Off the mesh: tried again whenever the game moves it.
    if (position != p->lastTried) Place(p, position);
    return;
  }
  dtCrowdAgent* ag = crowd_->getEditableAgent(p->index);
  if (position != p->written) {
    // Game code moved it. A step slides it along the mesh and keeps its speed; a jump
    // places it anew.
    if (Distance2D(&position.x, ag->npos) <= ag->params.radius) {
      // With a radius of 0.5, a push of 0.3 ends up here, while a move of 2 units goes to the
      // other branch.
      ag->corridor.movePosition(&position.x, query_.get(), crowd_->getFilter(p->filter));
      dtVcopy(ag->npos, ag->corridor.getPos());
      p->written = position;
    } else {
      Unplace(p);
      if (!Place(p, position)) return;
      // Fetched again because the new place in the crowd can have another index.
      ag = crowd_->getEditableAgent(p->index);
    }
  }
  // Has to come before ParamsOf, which copies the filter slot into the parameters.
  if (p->dirty) p->filter = FilterFor(a->areaMask_);
  float speed = a->isStopped_ ? 0.0f : std::max(a->speed_, 0.0f);
  // Measured in a straight line on the ground plane, not along the path. The target is kept, so
  // the agent walks on if it is pushed out of range.
  if (p->hasDestination && a->stoppingDistance_ > 0 &&
      Distance2D(ag->npos, ag->corridor.getTarget()) <= a->stoppingDistance_)
    speed = 0.0f;
  if (p->dirty || speed != p->appliedSpeed) {
    dtCrowdAgentParams params = ParamsOf(p);
    params.maxSpeed = speed;
    crowd_->updateAgentParameters(p->index, &params);
    p->appliedSpeed = speed;
    p->dirty = false;
  }
  // A stopped agent halts at once rather than braking.
  if (a->isStopped_ && !p->halted) {
    // The current, the avoidance-adjusted and the desired velocity are all cleared, or the
    // leftover one would carry the agent on. The halted flag limits this to the moment of
    // stopping.
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
  }
  p->halted = a->isStopped_;
}

// --- obstacles --------------------------------------------------------------------------

void NavState::AddObstacle(NavMeshObstacle* obstacle) {
  auto p = std::make_unique<ObstacleProxy>();
  p->obstacle = obstacle;
  obstacle->proxy_ = p.get();
  ObstacleProxy* raw = p.get();
  obstacles_.push_back(std::move(p));
  if (!Loaded()) return;
  Carve(raw);
  FlushTileCache();
}

void NavState::RemoveObstacle(NavMeshObstacle* obstacle) {
  ObstacleProxy* p = FindProxy(obstacles_, obstacle, &ObstacleProxy::obstacle);
  if (!p) return;
  Uncarve(p);
  // Gives the ground back at once instead of leaving it cut until something else triggers a flush.
  FlushTileCache();
  obstacle->proxy_ = nullptr;
  std::erase_if(obstacles_, [p](const auto& u) { return u.get() == p; });
}

ObstacleCut NavState::CutOf(const NavMeshObstacle* o) const {
  const Transform* t = o->GetTransform();
  const Matrix4x4& m = t->LocalToWorldMatrix();
  // The lengths of the matrix columns are the world scale, parents included.
  const Vector3 scale(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
  const float grow = settings_.agentRadius;
  ObstacleCut c;
  c.center = Vector3(m * Vector4(o->center_, 1.0f));
  c.box = o->shape_ == NavMeshObstacleShape::Box;
  if (c.box) {
    // Widened sideways only, since the mesh is walked by agent centres. A box of 4 by 2 by 1 with
    // agents of radius 0.5 gets half extents of 2.5, 1 and 1.
    c.halfExtents = glm::max(glm::abs(o->size_ * scale) * 0.5f, Vector3(1e-3f)) + Vector3(grow, 0.0f, grow);
    const Vector3 forward = t->Rotation() * Vector3(0, 0, 1);
    // Only the heading survives: facing +z gives 0 and facing +x a quarter turn, while a tilt of
    // the box is ignored.
    c.yaw = std::atan2(forward.x, forward.z);
  } else {
    // The cylinder stays round under uneven scale, so the larger horizontal factor is used to
    // cover the shape.
    c.radius = std::max(std::abs(o->radius_) * std::max(scale.x, scale.z), 1e-3f) + grow;
    c.height = std::max(std::abs(o->height_) * scale.y, 1e-3f);
  }
  return c;
}

// Only queues the cut and remembers its shape for comparison in Update; the mesh changes when the
// caller flushes.
void NavState::Carve(ObstacleProxy* p) {
  if (!Loaded()) return;
  p->cut = CutOf(p->obstacle);
  const ObstacleCut& c = p->cut;
  auto add = [&] {
    if (c.box) return cache_->addBoxObstacle(&c.center.x, &c.halfExtents.x, c.yaw, &p->ref);
    // Detour places a cylinder by its base, whereas center is its middle: a centre at height 1
    // with a height of 2 starts at 0.
    const float bottom[3] = {c.center.x, c.center.y - c.height * 0.5f, c.center.z};
    return cache_->addObstacle(bottom, c.radius, c.height, &p->ref);
  };
  dtStatus status = add();
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {  // too many requests at once: catch up
    FlushTileCache();
    status = add();
  }
  if (dtStatusFailed(status)) {
    p->ref = 0;
    if (!p->warned)
      Log::Error("NavMeshObstacle on '{}' could not cut the navmesh (at most {} obstacles)",
                 p->obstacle->GetGameObject()->Name(), settings_.maxObstacles);
    p->warned = true;
  }
}

void NavState::Uncarve(ObstacleProxy* p) {
  if (!Loaded() || !p->ref) return;
  // Removals share the request queue with additions, so a full queue is flushed and the call
  // repeated once.
  if (dtStatusDetail(cache_->removeObstacle(p->ref), DT_BUFFER_TOO_SMALL)) {
    FlushTileCache();
    cache_->removeObstacle(p->ref);
  }
  p->ref = 0;
}

void NavState::FlushTileCache() {
  if (!Loaded()) return;
  // One tile is rebuilt per call; an obstacle touches a handful.
  bool upToDate = false;
  // The cap ends the loop even if the cache never reports itself up to date.
  for (int i = 0; i < 4096 && !upToDate; ++i) cache_->update(0.0f, mesh_.get(), &upToDate);
}

// --- the frame --------------------------------------------------------------------------

void NavState::Update(float dt) {
  if (!Loaded()) return;
  bool recut = false;
  for (auto& p : obstacles_) {
    // An obstacle whose cut failed is left alone until its shape changes, instead of being tried
    // again each frame.
    if (!p->ref && !p->shapeDirty) continue;
    const ObstacleCut now = CutOf(p->obstacle);
    const ObstacleCut& was = p->cut;
    const float threshold = std::max(p->obstacle->carvingMoveThreshold_, 0.0f);
    // Compared with the last cut, not the last frame, so slow drift adds up: at 0.04 a frame and a
    // threshold of 0.1, the third frame recuts at 0.12.
    const bool moved = glm::length(now.center - was.center) > threshold ||
                       glm::length(now.halfExtents - was.halfExtents) > 1e-4f || std::abs(now.yaw - was.yaw) > 1e-4f ||
                       std::abs(now.radius - was.radius) > 1e-4f || std::abs(now.height - was.height) > 1e-4f;
    if (!moved && !p->shapeDirty) continue;
    p->shapeDirty = false;
    Uncarve(p.get());
    Carve(p.get());
    recut = true;
  }
  // One flush serves all recuts of the frame, and it comes before the agents so that they walk on
  // the new mesh.
  if (recut) FlushTileCache();

  for (auto& p : agents_) SyncAgent(p.get());
  if (dt > 0.0f) crowd_->update(dt, nullptr);
  for (auto& p : agents_) {
    if (p->index < 0) continue;
    Transform* t = p->agent->GetTransform();
    t->SetPosition(ToVector(crowd_->getAgent(p->index)->npos));
    // Lets the next SyncAgent tell this write from a move made by game code.
    p->written = t->Position();
  }
}

}  // namespace engine

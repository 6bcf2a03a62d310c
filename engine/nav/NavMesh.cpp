/*
 * Forwards static navmesh queries to the current `NavWorld`, and gives a defined answer when there
 * is none.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavSettings.h"
#include "engine/nav/NavWorld.h"

namespace engine {

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
  NavWorld* w = NavWorld::Current();
  if (!w) {
    // Clears the caller's hit, so a reused one can't keep an earlier result.
    hit = NavMeshHit{};
    return false;
  }
  return w->SamplePosition(sourcePosition, hit, maxDistance, areaMask);
}

int NavMesh::GetAreaFromName(const std::string& name) {
  NavWorld* w = NavWorld::Current();
  // Without a world, the name is looked up in default-constructed settings.
  return w ? w->Settings().AreaIndex(name) : NavSettings{}.AreaIndex(name);
}

bool NavMesh::IsBaked() {
  NavWorld* w = NavWorld::Current();
  return w && w->HasNavMesh();
}

}  // namespace engine

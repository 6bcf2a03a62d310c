/*
 * Turns triangles into compressed tile layers plus the tile cache and navmesh parameters that go
 * with them. Build sorts the triangles by slope, derives one voxel configuration for the level,
 * then has BuildTile voxelise one square tile at a time and append its layers to the bake. The
 * parameters come last, because the tile capacity depends on how many layers came out. The
 * per-triangle arrays run parallel to the index list, so triangle i must mean the same thing in
 * each of them.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/nav/TileCacheHooks.h"

namespace engine {

namespace {

struct FreeHeightfield {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeLayers {
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Smallest power of two that is not below v: 5 gives 8, 8 stays 8, and 0 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Rounds up, so 9 gives 4; Build passes a power of two, for which the result is exact.
int Log2(int v) {
  int l = 0;
  while ((1 << l) < v) ++l;
  return l;
}

// FNV-1a over raw bytes.
void Mix(uint64_t& h, const void* data, size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

// Holds references only, so it must not outlive the locals of Build it points to.
struct TileJob {
  const NavGeometry& geometry;
  const std::vector<unsigned char>& areas;  // Recast area per triangle
  const std::vector<float>& bounds;         // min x, min z, max x, max z per triangle
  const rcConfig& cfg;
  TileCacheHooks& hooks;
  NavBake& out;
};

// Appends one layer per storey of the tile to job.out. A tile that no triangle reaches adds
// nothing and still counts as success.
bool BuildTile(const TileJob& job, int tx, int ty, const float* bmin, const float* bmax, std::string& error) {
  const rcConfig& cfg = job.cfg;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // The box is wider than the tile by the border on each side, so that neighbouring ground is
  // voxelised too. With 48 cells of 0.25 and a border of 5, tile 1 runs from 10.75 to 25.25 units
  // past bmin instead of 12 to 24.
  float tmin[3] = {bmin[0] + tx * tileWorld - border, bmin[1], bmin[2] + ty * tileWorld - border};
  float tmax[3] = {bmin[0] + (tx + 1) * tileWorld + border, bmax[1], bmin[2] + (ty + 1) * tileWorld + border};

  rcContext ctx(false);
  std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, tmin, tmax, cfg.cs, cfg.ch)) {
    error = "out of memory for a heightfield";
    return false;
  }
  const std::vector<float>& v = job.geometry.vertices;
  const std::vector<int>& t = job.geometry.triangles;
  bool any = false;
  for (size_t i = 0; i * 3 < t.size(); ++i) {
    const float* b = &job.bounds[i * 4];
    if (b[0] > tmax[0] || b[2] < tmin[0] || b[1] > tmax[2] || b[3] < tmin[2]) continue;
    // Steep and blocked triangles are rasterised as well, with the null area: they carry nobody
    // but still take up headroom and stand in the way.
    rcRasterizeTriangle(&ctx, &v[t[i * 3] * 3], &v[t[i * 3 + 1] * 3], &v[t[i * 3 + 2] * 3], job.areas[i], *solid,
                        cfg.walkableClimb);
    any = true;
  }
  if (!any) return true;
  // This filter can make a low obstacle walkable again from the span beneath it, so it has to run
  // before the ledge filter, whose verdict it would otherwise undo.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    error = "out of memory for a compact heightfield";
    return false;
  }
  // The compact field has its own copy of the open space, so the solid one can go before more
  // memory is taken.
  solid.reset();
  // Erosion also eats inwards from the outer edge of the voxel field. The border is three cells
  // wider than the radius, so that loss stays inside the border and leaves no gap at tile seams.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
    error = "eroding the walkable area failed";
    return false;
  }
  std::unique_ptr<rcHeightfieldLayerSet, FreeLayers> layers(rcAllocHeightfieldLayerSet());
  if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, cfg.borderSize, cfg.walkableHeight, *layers)) {
    error = "building the height layers failed";
    return false;
  }
  for (int i = 0; i < layers->nlayers; ++i) {
    const rcHeightfieldLayer& l = layers->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    header.ty = ty;
    // Layers of one tile share tx and ty; the index tells a bridge from the road below it.
    header.tlayer = i;
    dtVcopy(header.bmin, l.bmin);
    dtVcopy(header.bmax, l.bmax);
    header.width = static_cast<unsigned char>(l.width);
    header.height = static_cast<unsigned char>(l.height);
    header.minx = static_cast<unsigned char>(l.minx);
    header.maxx = static_cast<unsigned char>(l.maxx);
    header.miny = static_cast<unsigned char>(l.miny);
    header.maxy = static_cast<unsigned char>(l.maxy);
    header.hmin = static_cast<unsigned short>(l.hmin);
    header.hmax = static_cast<unsigned short>(l.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&job.hooks, &header, l.heights, l.areas, l.cons, &data, &size))) {
      error = "packing a tile layer failed";
      return false;
    }
    // The bake keeps a plain copy, header included, so Detour's buffer can go back to Detour's own
    // allocator right away.
    job.out.layers.emplace_back(data, data + size);
    dtFree(data);
  }
  return true;
}

}  // namespace

void NavGeometry::Add(const std::vector<Vector3>& v, const std::vector<int>& idx, int area) {
  // Taken before the new vertices go in: with 4 vertices stored, the incoming index 0 becomes 4.
  const int base = static_cast<int>(vertices.size() / 3);
  for (const Vector3& p : v) vertices.insert(vertices.end(), {p.x, p.y, p.z});
  for (int i : idx) triangles.push_back(base + i);
  areas.insert(areas.end(), idx.size() / 3, static_cast<uint8_t>(area));
}

// Covers the geometry and the settings that Build reads. A setting newly used by Build must be
// mixed in here too, or bakes that differ would share a key. Costs, query extents and the agent
// count don't shape the bake and are left out.
uint64_t NavGeometry::Hash(const NavSettings& s) const {
  uint64_t h = 14695981039346656037ull;
  Mix(h, vertices.data(), vertices.size() * sizeof(float));
  Mix(h, triangles.data(), triangles.size() * sizeof(int));
  Mix(h, areas.data(), areas.size());
  const float numbers[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
  Mix(h, numbers, sizeof(numbers));
  const int counts[] = {s.tileSize, s.maxObstacles};
  Mix(h, counts, sizeof(counts));
  return h;
}

// Clears out first, yet a failure midway can leave some layers in it, so go by the return value.
bool NavMeshBuilder::Build(const NavGeometry& g, const NavSettings& s, NavBake& out, std::string& error) {
  out = NavBake{};
  if (g.Empty()) {
    error = "there is no walkable geometry";
    return false;
  }
  float bmin[3], bmax[3];
  rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), bmin, bmax);

  // Each triangle's Recast area: its own where it is flat enough, none where it is steep.
  const size_t count = g.triangles.size() / 3;
  std::vector<unsigned char> areas(count, RC_NULL_AREA);
  std::vector<float> bounds(count * 4);
  // Slopes are compared as cosines: a limit of 45 degrees gives about 0.707, so level ground with
  // 1 passes and a 60 degree ramp with 0.5 does not.
  const float walkable = std::cos(s.agentMaxSlope / 180.0f * 3.14159265f);
  for (size_t i = 0; i < count; ++i) {
    const float* a = &g.vertices[g.triangles[i * 3] * 3];
    const float* b = &g.vertices[g.triangles[i * 3 + 1] * 3];
    const float* c = &g.vertices[g.triangles[i * 3 + 2] * 3];
    float e0[3], e1[3], n[3];
    dtVsub(e0, b, a);
    dtVsub(e1, c, a);
    dtVcross(n, e0, e1);
    const float length = dtVlen(n);
    // The length test keeps degenerate triangles from dividing by zero. The sign of n[1] counts,
    // so a floor wound to face down stays blocked.
    if (length > 0 && n[1] / length > walkable && g.areas[i] != NavSettings::kNotWalkable)
      areas[i] = TileCacheHooks::RecastArea(g.areas[i]);
    bounds[i * 4 + 0] = std::min({a[0], b[0], c[0]});
    bounds[i * 4 + 1] = std::min({a[2], b[2], c[2]});
    bounds[i * 4 + 2] = std::max({a[0], b[0], c[0]});
    bounds[i * 4 + 3] = std::max({a[2], b[2], c[2]});
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Each rounding errs towards the agent's needs: headroom and radius go up, climb goes down. A
  // radius of 0.6 over cells of 0.25 is 2.4 and becomes 3; a climb of 0.45 over 0.1 becomes 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = cfg.walkableRadius + 3;
  // 48 cells with a border of 5 make 58. At the largest tileSize, 200, a border of 27 still fits
  // with 254, while 28 gives 256 and is refused.
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  // Tile layers store their size and the tile cache its heights in few bits.
  if (cfg.width > 255) {
    error = "tileSize plus the agents' border exceeds 255 cells; lower tileSize or raise cellSize";
    return false;
  }
  if ((bmax[1] - bmin[1]) / cfg.ch > RC_SPAN_MAX_HEIGHT) {
    error = "the level is too tall for cellHeight " + std::to_string(cfg.ch);
    return false;
  }
  int gridW = 0, gridH = 0;
  rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
  // Rounds up so that a partial tile at the far edge is baked: 100 cells in tiles of 48 need 3. A
  // level with no extent still gets one tile.
  const int tilesX = std::max(1, (gridW + cfg.tileSize - 1) / cfg.tileSize);
  const int tilesZ = std::max(1, (gridH + cfg.tileSize - 1) / cfg.tileSize);

  TileCacheHooks hooks;
  TileJob job{g, areas, bounds, cfg, hooks, out};
  for (int ty = 0; ty < tilesZ; ++ty)
    for (int tx = 0; tx < tilesX; ++tx)
      if (!BuildTile(job, tx, ty, bmin, bmax, error)) return false;
  if (out.layers.empty()) {
    error = "no surface is walkable for agents of this size";
    return false;
  }

  // Room for every layer as a compressed tile and as a navmesh tile; Detour's 32-bit
  // polygon references give 22 bits to tiles and polygons together.
  const int maxTiles = NextPow2(std::max<int>(static_cast<int>(out.layers.size()), tilesX * tilesZ));
  const int tileBits = Log2(maxTiles);
  if (tileBits > 14) {
    error = "the level needs more tiles than a navmesh holds; raise tileSize or cellSize";
    return false;
  }
  dtTileCacheParams& tc = out.cache;
  dtVcopy(tc.orig, bmin);
  tc.cs = cfg.cs;
  tc.ch = cfg.ch;
  tc.width = cfg.tileSize;
  tc.height = cfg.tileSize;
  tc.walkableHeight = s.agentHeight;
  tc.walkableRadius = s.agentRadius;
  tc.walkableClimb = s.agentMaxClimb;
  tc.maxSimplificationError = cfg.maxSimplificationError;
  tc.maxTiles = maxTiles;
  tc.maxObstacles = s.maxObstacles;
  dtNavMeshParams& nm = out.mesh;
  dtVcopy(nm.orig, bmin);
  nm.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  nm.tileHeight = nm.tileWidth;
  nm.maxTiles = maxTiles;
  // For example, 300 layers round up to 512 tiles, which take 9 bits and leave 13, or 8192
  // polygons per tile.
  nm.maxPolys = 1 << (22 - tileBits);
  return true;
}

}  // namespace engine

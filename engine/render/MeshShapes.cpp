/*
 * Builds the scenery shapes as vertex and index arrays. Cone, pine and hill are profiles of
 * (radius, height) points turned around the y axis by Lathe, one AddLatheRun for each pair of
 * neighbouring points; the pine's snow calls AddLatheRun directly, the fence is made of boxes and
 * the rock of a split icosahedron. Each ends in Finish, where the mesh sets the winding from the
 * normals, so the normals must point outward.
 */
#include "engine/render/MeshShapes.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

constexpr int kSegments = 16;

std::unique_ptr<Mesh> Finish(std::vector<MeshVertex> v, std::vector<uint32_t> i) {
  auto mesh = std::make_unique<Mesh>();
  mesh->SetGeometry(std::move(v), std::move(i));
  return mesh;
}

// The outward normal of a profile run from a to b, in the (radius, height) plane.
Vector2 RunNormal(Vector2 a, Vector2 b) {
  Vector2 d = b - a;
  // Outward holds for profiles that go out along the bottom and then up: (0, 0) to (0.5, 0) gives
  // (0, -1), and (0.5, 0) to (0.5, 1) gives (1, 0). The reverse order would turn the shape inside
  // out.
  Vector2 n(d.y, -d.x);
  float len = glm::length(n);
  // Two equal points have no direction; they get an upward normal instead of a division by zero.
  return len > 0.0f ? n / len : Vector2(0, 1);
}

void AddLatheRun(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vector2 a, Vector2 b, Vector2 na, Vector2 nb,
                 float va, float vb, int segments) {
  // Vertices come in pairs, a's then b's, so segment s starts at base + 2 * s. The closing pair
  // repeats the first place with u = 1. Runs share no vertices, which keeps the edge between them
  // sharp unless their normals are made equal.
  const uint32_t base = uint32_t(v.size());
  for (int s = 0; s <= segments; ++s) {
    float t = 2.0f * Mathf::PI * float(s) / float(segments), c = std::cos(t), sn = std::sin(t);
    float u = float(s) / float(segments);
    v.push_back({{a.x * c, a.y, a.x * sn}, glm::normalize(Vector3(na.x * c, na.y, na.x * sn)), {u, va}});
    v.push_back({{b.x * c, b.y, b.x * sn}, glm::normalize(Vector3(nb.x * c, nb.y, nb.x * sn)), {u, vb}});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a0 = base + 2 * s, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
    // A run that starts or ends on the axis is a fan: leave out its empty triangles.
    if (a.x > 0.0f) idx.insert(idx.end(), {a0, a1, b1});
    if (b.x > 0.0f) idx.insert(idx.end(), {a0, b1, b0});
  }
}

std::unique_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments, bool smooth) {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  const size_t n = profile.size();
  // The total length turns distance along the profile into the texture's v. The cone's base run is
  // 0.5 long and its slope about 1.118, so the edge between them gets v = 0.5 / 1.618, about 0.31.
  float length = 0.0f;
  for (size_t k = 0; k + 1 < n; ++k) length += glm::length(profile[k + 1] - profile[k]);
  float along = 0.0f;
  for (size_t k = 0; k + 1 < n; ++k) {
    Vector2 a = profile[k], b = profile[k + 1];
    Vector2 run = RunNormal(a, b), na = run, nb = run;
    // Smooth profiles share a normal where two runs meet (not on the axis, where the
    // caps are flat).
    if (smooth && k > 0 && a.x > 0.0f) na = glm::normalize(run + RunNormal(profile[k - 1], a));
    if (smooth && k + 2 < n && b.x > 0.0f) nb = glm::normalize(run + RunNormal(b, profile[k + 2]));
    float step = glm::length(b - a);
    AddLatheRun(v, idx, a, b, na, nb, along / length, (along + step) / length, segments);
    along += step;
  }
  return Finish(std::move(v), std::move(idx));
}

// A run moved out along its normal by `lift`, between fractions t0 and t1 of it.
std::pair<Vector2, Vector2> Shell(Vector2 a, Vector2 b, float t0, float t1, float lift) {
  Vector2 n = RunNormal(a, b) * lift;
  Vector2 p = a + (b - a) * t0 + n, q = a + (b - a) * t1 + n;
  // Lifting can push a point across the axis; a negative radius would fold the surface through
  // itself.
  p.x = std::max(p.x, 0.0f);
  q.x = std::max(q.x, 0.0f);
  return {p, q};
}

const std::vector<Vector2>& PineProfile() {
  // Point 0 is the middle of the base. Points 1, 3 and 5 are the rims of the three tiers, and the
  // slopes rise from them to 2, 4 and 6; the runs 2-3 and 4-5 are the undersides. MakePineSnow
  // relies on these positions.
  static const std::vector<Vector2> p{{0.0f, 0.0f},   {0.5f, 0.0f},   {0.19f, 0.52f}, {0.38f, 0.46f},
                                      {0.14f, 0.98f}, {0.27f, 0.93f}, {0.0f, 1.6f}};
  return p;
}

void AddBox(std::vector<MeshVertex>& v, std::vector<uint32_t>& idx, Vector3 mn, Vector3 mx) {
  const Vector3 normals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
  for (const Vector3& n : normals) {
    // The face's two in-plane axes.
    int axis = n.x != 0 ? 0 : n.y != 0 ? 1 : 2, ua = (axis + 1) % 3, va = (axis + 2) % 3;
    uint32_t base = uint32_t(v.size());
    // The corners go around the face: (min, min), (max, min), (max, max), (min, max) in ua and va.
    // For the normal (0, 1, 0), axis is 1, ua is 2 (z) and va is 0 (x).
    for (int k = 0; k < 4; ++k) {
      Vector3 p;
      p[axis] = n[axis] > 0 ? mx[axis] : mn[axis];
      p[ua] = (k == 1 || k == 2) ? mx[ua] : mn[ua];
      p[va] = (k >= 2) ? mx[va] : mn[va];
      v.push_back({p, n, {(k == 1 || k == 2) ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f}});
    }
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

// A small integer hash, the same on every machine.
float Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  // The low 24 bits fit a float exactly, so the result runs from 0 to 1, both included.
  return float(x & 0xFFFFFF) / float(0xFFFFFF);
}

}  // namespace

std::unique_ptr<Mesh> MakeLathe(const std::vector<Vector2>& profile, int segments) {
  // Fewer than three sides would enclose no volume.
  return Lathe(profile, std::max(3, segments), false);
}

std::unique_ptr<Mesh> MakeCone() { return Lathe({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}}, kSegments + 4, false); }

// Pines stand by the hundred: few sides, which also reads as a carved toy.
constexpr int kPineSegments = 10;

std::unique_ptr<Mesh> MakePineCrown() { return Lathe(PineProfile(), kPineSegments, false); }

std::unique_ptr<Mesh> MakePineSnow() {
  // The upper part of each tier's slope, a little outside it.
  const auto& p = PineProfile();
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  // Each tier gives the profile point its slope starts at and the fraction of the slope where the
  // snow begins. The first runs from 0.55 of the way between (0.5, 0) and (0.19, 0.52), about
  // (0.33, 0.29) before the lift, up to the slope's end.
  const std::pair<int, float> tiers[] = {{1, 0.55f}, {3, 0.5f}, {5, 0.45f}};
  for (auto [k, from] : tiers) {
    auto [a, b] = Shell(p[k], p[k + 1], from, 1.0f, 0.02f);
    // The lift leaves the top tier's end a little off the axis, which would be a hole at the tip,
    // so it is closed at height 1.62. The normal is taken afterwards because this tilts the run.
    if (k == 5) b = {0.0f, p[6].y + 0.02f};
    Vector2 n = RunNormal(a, b);
    AddLatheRun(v, idx, a, b, n, n, 0.0f, 1.0f, kPineSegments);
  }
  return Finish(std::move(v), std::move(idx));
}

std::unique_ptr<Mesh> MakeRock() {
  // An icosahedron split once, its corners pushed in and out, flattened, on y = 0.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vector3> pts{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<uint32_t, 3>> faces{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                             {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                             {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                             {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> mids;
  auto mid = [&](uint32_t a, uint32_t b) {
    // The smaller index comes first, so the two faces along an edge find the same midpoint. That
    // leaves 12 + 30 = 42 points for 80 triangles, with no cracks when the points move.
    auto key = std::minmax(a, b);
    auto it = mids.find(key);
    if (it != mids.end()) return it->second;
    pts.push_back((pts[a] + pts[b]) * 0.5f);
    return mids[key] = uint32_t(pts.size() - 1);
  };
  std::vector<std::array<uint32_t, 3>> split;
  for (auto f : faces) {
    uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
    split.insert(split.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
  }
  float lowest = 0.0f;
  for (size_t k = 0; k < pts.size(); ++k) {
    // Corners and midpoints are first brought to one sphere, then set at a radius from 0.39 to
    // 0.59. The hash takes the point's index, so the rock is the same each time, and changing the
    // order of the points changes its shape.
    Vector3 p = glm::normalize(pts[k]) * (0.5f * (0.78f + 0.4f * Hash(uint32_t(k) * 2654435761U + 7)));
    // Squashes the height and cuts the underside flat at -0.12. Point 2 lies at -0.23 or lower
    // before the cut, so `lowest` ends at -0.12 and the base is later lifted to y = 0.
    p.y = std::max(p.y * 0.7f, -0.12f);
    pts[k] = p;
    lowest = std::min(lowest, p.y);
  }
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  for (auto f : split) {
    Vector3 a = pts[f[0]], b = pts[f[1]], c = pts[f[2]];
    Vector3 n = glm::cross(b - a, c - a);
    // The origin is inside the rock, so a normal pointing against the triangle's centre points
    // inward and is flipped.
    if (glm::dot(n, a + b + c) < 0.0f) n = -n;
    n = glm::normalize(n);
    uint32_t base = uint32_t(v.size());
    // Each triangle gets its own three vertices with one normal, which gives flat facets.
    for (Vector3 p : {a, b, c}) v.push_back({p - Vector3(0, lowest, 0), n, {p.x + 0.5f, p.z + 0.5f}});
    idx.insert(idx.end(), {base, base + 1, base + 2});
  }
  return Finish(std::move(v), std::move(idx));
}

std::unique_ptr<Mesh> MakeFence() {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> idx;
  // The posts end at x = -0.99 and 0.99 and the rails at -1 and 1, so sections placed 2 apart join
  // at their rails. The rails are thinner than the posts and leave them standing out on both
  // sides.
  for (float x : {-0.9f, 0.9f}) AddBox(v, idx, {x - 0.09f, 0.0f, -0.09f}, {x + 0.09f, 1.0f, 0.09f});
  for (float y : {0.38f, 0.74f}) AddBox(v, idx, {-1.0f, y - 0.07f, -0.05f}, {1.0f, y + 0.07f, 0.05f});
  return Finish(std::move(v), std::move(idx));
}

std::unique_ptr<Mesh> MakeHill() {
  std::vector<Vector2> profile{{0.0f, 0.0f}};
  constexpr int kSteps = 10;
  for (int k = 0; k <= kSteps; ++k) {
    // The radius shrinks in even steps along a cosine: k = 0 gives (0.5, 0), k = 5 gives (0.25,
    // 0.5), k = 10 the top. The point put in before the loop closes the base.
    float r = 0.5f * (1.0f - float(k) / kSteps);
    profile.push_back({r, 0.5f * (1.0f + std::cos(Mathf::PI * r / 0.5f))});
  }
  // The top must lie exactly on the axis for AddLatheRun to leave out the empty triangles there.
  profile.back() = {0.0f, 1.0f};
  return Lathe(profile, kSegments + 8, true);
}

}  // namespace engine

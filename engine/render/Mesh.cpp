/*
 * Holds triangle geometry with its bounds and builds the engine's primitives. CreatePrimitive
 * hands scenery shapes to MeshShapes and gathers the others in a Builder; the Builder's result
 * goes through SetGeometry, which fixes the winding, so the builders needn't care in which order a
 * triangle runs. ReleaseGeometry can drop the arrays, and EnsureGeometry refills them when an
 * accessor next asks. Version and the shared bounds counter tell caches when what they hold is out
 * of date.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Mesh::Mesh() : handle_(NewGpuHandle()) {}

// A mesh going away counts as a bounds change, so that keys cached by renderers are renewed. The
// device may already be gone by then, hence the test.
Mesh::~Mesh() {
  ++boundsChanges_;
  if (RenderDevice* d = RenderDevice::Current()) d->Forget(handle_);
}

void Mesh::FaceNormals(const std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
  // The frame is left-handed, so a face seen from its outside runs counter-clockwise on
  // screen exactly when cross(b - a, c - a) points away from the viewer.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const MeshVertex& a = vertices[indices[i]];
    const MeshVertex& b = vertices[indices[i + 1]];
    const MeshVertex& c = vertices[indices[i + 2]];
    Vector3 n = a.normal + b.normal + c.normal;
    // For a = (0,0,0), b = (1,0,0), c = (1,1,0) the cross product is (0,0,1). With normals
    // (0,0,-1) the dot product is -3 and the order stays; with (0,0,1) it is 3 and b and c swap. A
    // second run changes nothing.
    if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), n) > 0.0f)
      std::swap(indices[i + 1], indices[i + 2]);
  }
}

void Mesh::SetGeometry(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
  // Forgets an earlier remake, which would otherwise refill a mesh set to empty geometry with its
  // old shape.
  remake_ = nullptr;
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  FaceNormals(vertices_, indices_);
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starts from the first vertex, not from zero, so that a mesh away from the origin doesn't get
    // the origin in its box.
    Vector3 mn = vertices_[0].position, mx = mn;
    for (const auto& v : vertices_) {
      mn = glm::min(mn, v.position);
      mx = glm::max(mx, v.position);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
  }
  ++version_;
  ++boundsChanges_;
}

void Mesh::ReleaseGeometry(Remake remake) {
  // Without a way to rebuild, the geometry is kept.
  if (!remake) return;
  remake_ = std::move(remake);
  // Swapping with an empty vector frees the memory, which clear() would not. The version and the
  // bounds counter stay, since the shape is the same.
  std::vector<MeshVertex>().swap(vertices_);
  std::vector<uint32_t>().swap(indices_);
}

void Mesh::EnsureGeometry() const {
  // Does nothing unless the geometry was released and is still absent. The const accessors get
  // here, which is why both arrays are mutable.
  if (!remake_ || !vertices_.empty() || !indices_.empty()) return;
  remake_(vertices_, indices_);
  // The remake gives triangles as they were built, so they are turned again to match what
  // SetGeometry had stored. The bounds were kept and need no new pass.
  FaceNormals(vertices_, indices_);
}

std::optional<PrimitiveType> Mesh::ParsePrimitive(const std::string& name) {
  static const std::pair<const char*, PrimitiveType> kNames[] = {
      {"Box", PrimitiveType::Box},         {"Cube", PrimitiveType::Box},          {"Sphere", PrimitiveType::Sphere},
      {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},
      {"Quad", PrimitiveType::Quad},       {"Ramp", PrimitiveType::Ramp},         {"Cone", PrimitiveType::Cone},
      {"Pine", PrimitiveType::Pine},       {"PineSnow", PrimitiveType::PineSnow}, {"Rock", PrimitiveType::Rock},
      {"Fence", PrimitiveType::Fence},     {"Hill", PrimitiveType::Hill}};
  // Exact, case-sensitive match: "box" finds nothing.
  for (const auto& [n, t] : kNames)
    if (name == n) return t;
  return std::nullopt;
}

namespace {

// Collects vertices and indices for one mesh. Each helper appends after what is there and counts
// its indices from its own first vertex, so shapes can be combined.
struct Builder {
  std::vector<MeshVertex> v;
  std::vector<uint32_t> i;

  uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    v.push_back({p, n, uv});
    return uint32_t(v.size() - 1);
  }
  // A flat quad a-b-c-d (in order around its edge) with one normal.
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    uint32_t k = Add(a, n, {0, 0});
    Add(b, n, {1, 0});
    Add(c, n, {1, 1});
    Add(d, n, {0, 1});
    i.insert(i.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
  }
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    uint32_t k = Add(a, n, {0, 0});
    Add(b, n, {1, 0});
    Add(c, n, {0.5f, 1});
    i.insert(i.end(), {k, k + 1, k + 2});
  }
  // A grid of rings x segments around the y axis; `at(u, v)` gives position and normal.
  template <class F>
  void Grid(int rings, int segments, F&& at) {
    // The column s = segments repeats the first one's place with u = 1, so that a texture wraps
    // without a seam. One ring step with 20 segments thus makes 2 x 21 = 42 vertices.
    uint32_t base = uint32_t(v.size());
    for (int r = 0; r <= rings; ++r)
      for (int s = 0; s <= segments; ++s) {
        float u = float(s) / segments, t = float(r) / rings;
        auto [p, n] = at(u, t);
        Add(p, n, {u, t});
      }
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        // a and b are neighbours in row r, c and d the ones above them. With base 0, 20 segments,
        // r = 1 and s = 0 they are 21, 22, 42 and 43.
        uint32_t a = base + r * (segments + 1) + s, b = a + 1, c = a + segments + 1, d = c + 1;
        i.insert(i.end(), {a, b, d, a, d, c});
      }
  }
  void Disc(float y, float radius, int segments, float normalY) {
    // The rim gets its own vertices, apart from the side wall's, so the edge is shaded sharp. The
    // last rim vertex repeats the first, which keeps centre + 2 + s in range.
    uint32_t centre = Add({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = 2 * Mathf::PI * s / segments;
      Add({std::cos(a) * radius, y, std::sin(a) * radius}, {0, normalY, 0},
          {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) i.insert(i.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
};

constexpr int kSegments = 20;

}  // namespace

std::unique_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cone:
      return MakeCone();
    case PrimitiveType::Pine:
      return MakePineCrown();
    case PrimitiveType::PineSnow:
      return MakePineSnow();
    case PrimitiveType::Rock:
      return MakeRock();
    case PrimitiveType::Fence:
      return MakeFence();
    case PrimitiveType::Hill:
      return MakeHill();
    default:
      break;
  }
  Builder b;
  const float h = 0.5f;
  switch (type) {
    case PrimitiveType::Box:
      // Each face has four vertices of its own, 24 in all, because corners shared between faces
      // could not hold three different normals.
      b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
      b.Quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
      b.Quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
      b.Quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
      b.Quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
      b.Quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
      break;
    case PrimitiveType::Sphere:
      b.Grid(kSegments / 2 + 2, kSegments, [&](float u, float t) {
        // phi runs from the bottom pole to the top: t = 0 gives y = -0.5, t = 0.5 the equator, t =
        // 1 gives y = 0.5.
        float theta = u * 2 * Mathf::PI, phi = t * Mathf::PI;
        Vector3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
        return std::pair{n * h, n};
      });
      break;
    case PrimitiveType::Cylinder:
      b.Grid(1, kSegments, [&](float u, float t) {
        float theta = u * 2 * Mathf::PI;
        Vector3 n(std::cos(theta), 0, std::sin(theta));
        return std::pair{Vector3(n.x * h, -1 + 2 * t, n.z * h), n};
      });
      b.Disc(1, h, kSegments, 1);
      b.Disc(-1, h, kSegments, -1);
      break;
    case PrimitiveType::Capsule:
      // Two hemispheres of radius 0.5 joined by a cylinder, 2 units tall in all.
      // The equator ring is doubled: ring 6 ends the lower half, ring 7 starts the upper.
      b.Grid(13, kSegments, [&](float u, float t) {
        // Rounding gets the ring number back from t, whose float division may land just below it.
        // Rings 6 and 7 both get phi = 90 degrees, at y = -0.5 and 0.5, and the quads between them
        // form the cylinder. Ring 13 ends at y = 1.
        int ring = int(std::lround(t * 13));
        bool upper = ring >= 7;
        float theta = u * 2 * Mathf::PI, phi = float(upper ? ring - 1 : ring) * Mathf::PI / 12;
        Vector3 n(std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta));
        Vector3 p = n * h;
        p.y += upper ? h : -h;
        return std::pair{p, n};
      });
      break;
    case PrimitiveType::Plane:
      b.Quad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
      break;
    case PrimitiveType::Quad:
      b.Quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
      break;
    // A type with no case in either switch comes out as a ramp.
    default:
    case PrimitiveType::Ramp: {
      // Floor at y = -0.5, rising from z = -0.5 (height 0) to z = 0.5 (height 1).
      Vector3 slope = vec3::Normalized({0, 1, -1});
      b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, slope);
      b.Quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
      b.Quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
      // Both sides list their corners in the same order though their normals are opposite;
      // SetGeometry turns the one facing -X.
      b.Triangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-1, 0, 0});
      b.Triangle({h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
      break;
    }
  }
  auto mesh = std::make_unique<Mesh>();
  mesh->SetGeometry(std::move(b.v), std::move(b.i));
  return mesh;
}

}  // namespace engine

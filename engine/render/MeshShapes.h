// Procedural shapes beyond the basic primitives, for scenery: built by turning a
// profile around the y axis (lathe), or from boxes and a jittered ball. Scenes name them
// like the primitives ("mesh": "Pine"); see Mesh.h for their sizes.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

// A surface of revolution: `profile` runs from the bottom up as (radius, height) pairs;
// points on the axis (radius 0) close the shape there. Normals are smooth along each
// straight run of the profile and split at its corners.
std::unique_ptr<Mesh> MakeLathe(const std::vector<Vector2>& profile, int segments);

// A cone 1 high with a base 1 across, base at y = -0.5 (closed), apex at y = 0.5.
std::unique_ptr<Mesh> MakeCone();
// A pine's crown: three stacked cones in one mesh, 1 across at the bottom, from y = 0 to
// y = 1.6 (a trunk goes below it).
std::unique_ptr<Mesh> MakePineCrown();
// The snow on a pine crown: a thin cap on the top of each of its tiers, same frame.
std::unique_ptr<Mesh> MakePineSnow();
// A low-poly rock about 1 across, flat-shaded faces, resting on y = 0 (seeded, so every
// rock of one name looks alike; turn and scale them to vary).
std::unique_ptr<Mesh> MakeRock();
// A fence section 2 long along x: two posts and two rails, from y = 0 to y = 1.
std::unique_ptr<Mesh> MakeFence();
// A smooth hill 1 across and 1 high, its flat base at y = 0.
std::unique_ptr<Mesh> MakeHill();

}  // namespace engine

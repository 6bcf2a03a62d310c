// The parts a clip can move and a pose of them. Models are built from primitives; a
// part is a child object named as below, pivoted at its joint (shoulder, hip, neck),
// whose local transform the clips offset from where the model placed it:
//   "Body"  the torso, parent of the rest (bob, lean, fall)
//   "Head"  the head or neck
//   "ArmL", "ArmR"  arms; a four-legged model (the dog) names its front legs so
//   "LegL", "LegR"  legs; the dog's hind legs
//   "Tail"  a tail, when there is one
// Parts a model lacks are skipped.
#pragma once

#include <array>
#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {

enum class BodyPart { Body, Head, ArmL, ArmR, LegL, LegR, Tail };
inline constexpr int kBodyPartCount = 7;
inline constexpr std::array<std::string_view, kBodyPartCount> kBodyPartNames{"Body", "Head", "ArmL", "ArmR",
                                                                             "LegL", "LegR", "Tail"};

// An offset from the part's rest pose: moved by `move` (local units), turned by `turn`
// (Euler degrees, after its rest rotation) and scaled by `scale`.
struct PartPose {
  Vector3 move{0.0f};
  Vector3 turn{0.0f};
  Vector3 scale{1.0f};
};

struct AnimationPose {
  std::array<PartPose, kBodyPartCount> parts{};

  PartPose& operator[](BodyPart p) { return parts[static_cast<int>(p)]; }
  const PartPose& operator[](BodyPart p) const { return parts[static_cast<int>(p)]; }
  // Linear blend, `w` = 0 gives a, 1 gives b.
  static AnimationPose Blend(const AnimationPose& a, const AnimationPose& b, float w) {
    AnimationPose out;
    for (int i = 0; i < kBodyPartCount; ++i) {
      out.parts[i].move = a.parts[i].move + (b.parts[i].move - a.parts[i].move) * w;
      out.parts[i].turn = a.parts[i].turn + (b.parts[i].turn - a.parts[i].turn) * w;
      out.parts[i].scale = a.parts[i].scale + (b.parts[i].scale - a.parts[i].scale) * w;
    }
    return out;
  }
};

}  // namespace engine

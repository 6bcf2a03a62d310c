/*
 * Holds the procedural clips and the sampling rule they share. A clip is a name, a length, a loop
 * flag and a function that fills a pose for a given time; Sample maps the time into the clip's
 * range before calling that function. The clips are built together on first use of Library and
 * then stay for the life of the program, so the pointers Find hands out remain valid. Samplers
 * write only the parts they move, and the others keep the neutral offset of a default pose.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>
#include <memory>

namespace engine {

// A length of zero or less becomes 1 second, because Sample takes the time modulo the length.
AnimationClip::AnimationClip(std::string name, float length, bool loop, Sampler sampler)
    : name_(std::move(name)), length_(length > 0 ? length : 1.0f), loop_(loop), sampler_(std::move(sampler)) {}

AnimationPose AnimationClip::Sample(float time) const {
  // Negative times count as 0. With a length of 0.6, a time of 1.3 samples a looping clip at 0.1
  // and a non-looping one at 0.6.
  float t = time < 0 ? 0 : time;
  t = loop_ ? std::fmod(t, length_) : (t > length_ ? length_ : t);
  AnimationPose pose;
  sampler_(t, pose);
  return pose;
}

namespace {

constexpr float kTau = 6.28318530718f;

float Wave(float t, float period) { return std::sin(kTau * t / period); }
float Smooth(float x) {
  // The clamp keeps the curve at 0 or 1 outside the range; inside it the slope is zero at both
  // ends, so 0.25 gives about 0.156 and 0.5 gives 0.5.
  x = x < 0 ? 0 : (x > 1 ? 1 : x);
  return x * x * (3.0f - 2.0f * x);
}

// Legs and arms swing in opposition, the body bobs twice a stride: the run, the walk
// and (with front legs as arms) the dog's trot.
void Gait(AnimationPose& p, float t, float period, float swing, float lean, float bob) {
  float s = Wave(t, period);
  p[BodyPart::LegL].turn.x = swing * s;
  p[BodyPart::LegR].turn.x = -swing * s;
  p[BodyPart::ArmL].turn.x = -swing * 0.8f * s;
  p[BodyPart::ArmR].turn.x = swing * 0.8f * s;
  p[BodyPart::Body].turn.x = lean;
  // The absolute value peaks at a quarter and at three quarters of the period, once for each leg's
  // forward swing.
  p[BodyPart::Body].move.y = bob * std::fabs(s);
  p[BodyPart::Tail].turn.y = 15.0f * s;
}

// Arms hang along -Y from their shoulders; a turn about Z by a positive angle swings a
// limb toward +X. The left arm (at -X) spreads with negative angles, the right arm with
// positive ones.
std::vector<std::unique_ptr<AnimationClip>> MakeLibrary() {
  std::vector<std::unique_ptr<AnimationClip>> lib;
  auto add = [&](const char* name, float length, bool loop, AnimationClip::Sampler s) {
    lib.push_back(std::make_unique<AnimationClip>(name, length, loop, std::move(s)));
  };
  add("idle", 2.0f, true, [](float t, AnimationPose& p) {
    // The wave's period equals the clip's length, so the last pose meets the first when the clip
    // wraps. A looping clip needs a whole number of its waves in its length.
    float b = Wave(t, 2.0f);
    p[BodyPart::Body].move.y = 0.02f * b;
    p[BodyPart::Head].turn.x = 3.0f * b;
    p[BodyPart::ArmL].turn.z = -4.0f - 2.0f * b;
    p[BodyPart::ArmR].turn.z = 4.0f + 2.0f * b;
    p[BodyPart::Tail].turn.y = 10.0f * b;
  });
  add("run", 0.6f, true, [](float t, AnimationPose& p) { Gait(p, t, 0.6f, 40.0f, 10.0f, 0.06f); });
  add("patrol", 1.0f, true, [](float t, AnimationPose& p) { Gait(p, t, 1.0f, 22.0f, 3.0f, 0.025f); });
  add("fly", 1.0f, true, [](float t, AnimationPose& p) {
    // Half the clip's length, so the arms flap twice in each loop.
    float f = Wave(t, 0.5f);
    p[BodyPart::Body].turn.x = 15.0f;
    p[BodyPart::ArmL].turn.z = -75.0f - 12.0f * f;  // arms spread and flap
    p[BodyPart::ArmR].turn.z = 75.0f + 12.0f * f;
    p[BodyPart::LegL].turn.x = 25.0f;
    p[BodyPart::LegR].turn.x = 15.0f;
    p[BodyPart::Head].turn.x = -10.0f;
  });
  add("ski", 1.2f, true, [](float t, AnimationPose& p) {
    float s = Wave(t, 1.2f);
    p[BodyPart::Body].move.y = -0.12f;  // crouched
    p[BodyPart::Body].turn.x = 22.0f;
    p[BodyPart::Body].turn.z = 5.0f * s;
    p[BodyPart::LegL].turn.x = -25.0f;
    p[BodyPart::LegR].turn.x = -25.0f;
    p[BodyPart::ArmL].turn.x = -45.0f;  // reaching forward
    p[BodyPart::ArmR].turn.x = -45.0f;
    p[BodyPart::Head].turn.x = -15.0f;
  });
  add("knock", 0.4f, false, [](float t, AnimationPose& p) {
    float k = Smooth(t / 0.4f);
    p[BodyPart::Body].turn.x = -80.0f * k;  // falls on its back
    p[BodyPart::Body].move.y = -0.3f * k;
    p[BodyPart::ArmL].turn.z = -60.0f * k;
    p[BodyPart::ArmR].turn.z = 60.0f * k;
    p[BodyPart::LegL].turn.x = -20.0f * k;
    p[BodyPart::LegR].turn.x = -30.0f * k;
    p[BodyPart::Tail].turn.x = -30.0f * k;
  });
  add("dance", 1.0f, true, [](float t, AnimationPose& p) {
    float s = Wave(t, 1.0f), h = std::fabs(Wave(t, 1.0f));
    p[BodyPart::Body].move.y = 0.1f * h;
    p[BodyPart::Body].turn.y = 20.0f * s;
    p[BodyPart::ArmL].turn.z = -130.0f - 30.0f * s;  // waving above the head
    // The sway has the same sign on both sides, so the arms lean together: at s = 1 they stand at
    // -160 and 100 degrees, at s = -1 at -100 and 160.
    p[BodyPart::ArmR].turn.z = 130.0f - 30.0f * s;
    p[BodyPart::LegL].turn.z = 10.0f * s;
    p[BodyPart::LegR].turn.z = 10.0f * s;
    p[BodyPart::Head].turn.z = 10.0f * s;
    p[BodyPart::Tail].turn.y = 30.0f * s;
  });
  add("win", 0.8f, true, [](float t, AnimationPose& p) {
    // The period is twice the clip's length, so one loop covers half a sine: h rises from 0 to 1
    // at 0.4 seconds and is back at 0 when the clip wraps, which makes one jump.
    float h = std::fabs(Wave(t, 1.6f));
    p[BodyPart::Body].move.y = 0.25f * h;  // jumps with both arms up
    p[BodyPart::ArmL].turn.z = -150.0f - 10.0f * h;
    p[BodyPart::ArmR].turn.z = 150.0f + 10.0f * h;
    p[BodyPart::LegL].turn.x = -15.0f * h;
    p[BodyPart::LegR].turn.x = -15.0f * h;
    p[BodyPart::Head].turn.x = -10.0f * h;
    p[BodyPart::Tail].turn.y = 25.0f * Wave(t, 0.4f);
  });
  return lib;
}

const std::vector<std::unique_ptr<AnimationClip>>& Library() {
  // Built by the first call; C++ makes the initialization of a local static happen once even when
  // threads race for it.
  static const auto lib = MakeLibrary();
  return lib;
}

}  // namespace

const AnimationClip* AnimationClip::Find(std::string_view name) {
  for (const auto& c : Library())
    if (c->Name() == name) return c.get();
  return nullptr;
}

std::vector<std::string> AnimationClip::Names() {
  std::vector<std::string> out;
  for (const auto& c : Library()) out.push_back(c->Name());
  return out;
}

}  // namespace engine

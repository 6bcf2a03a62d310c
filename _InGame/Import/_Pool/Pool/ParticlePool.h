// Pools of particle effects, one per effect template, kept for the whole process: each
// keeps a ring of stopped copies and plays the next one at a given pose, so a short
// effect that repeats (a hit, a puff) makes no new objects. A copy still playing when
// the ring comes back to it is left alone and a new copy joins the ring in its place.
// Templates can also be reached through a shortcut, ParticleType.
//
// The registries outlive scenes: a pool whose template or holder went with its scene
// is dropped when it is next reached (and made anew on demand), a copy that went with
// its scene is rebuilt in its place, and a shortcut whose template went may be
// registered again.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"

// Shortcuts to effect templates.
enum class ParticleType { Hit = 0 };
FL_ENUM_NAMES(ParticleType, "Hit");

class ParticlePool {
 public:
  // Holder of the pools made on demand: the object of a PoolControler in the scene, or
  // a new object named "ParticlePool".
  static engine::Transform* Root();

  // Makes the template's pool with `qty` stopped copies under `parent`, unless it has
  // one. A missing template does nothing.
  static void Preload(engine::ParticleSystem* model, int qty, engine::Transform* parent);

  // Plays the next copy of the template at the world pose and returns it. A template
  // without a pool gets one of 10 copies under a holder "VFX_<name>" below Root.
  static engine::ParticleSystem* Play(engine::ParticleSystem* model, const engine::Vector3& pos,
                                      const engine::Quaternion& rot);
  // The same with the shortcut's template; null with an error when none is registered.
  static engine::ParticleSystem* Play(ParticleType particleType, const engine::Vector3& pos,
                                      const engine::Quaternion& rot);

  // Destroys the components of the pool's copies at once (their objects stay) and
  // forgets the pool. A system that has no pool is itself destroyed at once.
  static void Release(engine::ParticleSystem* model);
  static void Release(ParticleType particleType);

  // Registers the template of a shortcut. False, with an error, when the type already
  // has another live template: the first registration stays. The same template again
  // is accepted; a missing one is refused with an error but is no duplicate (true).
  static bool Shortcut(ParticleType particleType, engine::ParticleSystem* particleSystem);

 private:
  class Pool;
  static constexpr int DEFAULT_POOL_SIZE = 3;

  static void Init(engine::ParticleSystem* model, int qty, engine::Transform* parent);
  // The live pool of a template, or null; drops a pool whose template or holder is gone.
  static Pool* FindPool(engine::ParticleSystem* model);
  // The live template of a shortcut, or null with an error.
  static engine::ParticleSystem* ShortcutModel(ParticleType particleType);

  static engine::Ref<engine::Transform> root;
  static std::unordered_map<ParticleType, engine::Ref<engine::ParticleSystem>> shortcuts;
  // Keyed by the template's instance id.
  static std::unordered_map<int64_t, std::unique_ptr<Pool>> pools;
};

/*
 * Plays effects from rings of reusable copies, held in static maps that all callers share. A call
 * by shortcut is first resolved to its template, then FindPool looks up the ring by the template's
 * instance id and throws out a stale one, and Pool::Play picks the copy. Preload fixes a ring's
 * size and holder only if it runs before the first Play of that template, which otherwise makes
 * the ring itself.
 */
#include "_InGame/Import/_Pool/Pool/ParticlePool.h"

#include <vector>

#include "_InGame/Import/_Pool/Pool/PoolControler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
const char* TypeName(ParticleType type) {
  const auto& names = EnumNames<ParticleType>::names;
  auto i = static_cast<size_t>(type);
  // A negative value becomes a huge size_t, so this one test covers both ends: 0 gives "Hit", 1 or
  // -1 gives "?".
  return i < names.size() ? names[i] : "?";
}
}  // namespace

// One pool: every copy of a template, playing or not, in ring order.
class ParticlePool::Pool {
 public:
  Pool(ParticleSystem* model_, int initialQty, Transform* parent) : m_sRoot(parent), model(model_) {
    // A negative quantity passed to reserve would turn into a huge size and throw.
    inactive.reserve(initialQty > 0 ? initialQty : 0);
    for (int i = 0; i < initialQty; ++i)
      if (ParticleSystem* copy = MakeCopy()) inactive.emplace_back(copy);
  }

  int Count() const { return static_cast<int>(inactive.size()); }

  // The template went with its scene, or the holder did (a holder that was never set is
  // the scene root, which is fine).
  bool IsStale() const { return !model || (m_sRoot.Slot() != 0 && !m_sRoot); }

  ParticleSystem* Play(const Vector3& pos, const Quaternion& rot) {
    // Steps before playing, so a new ring of 10 starts at slot 1 and reaches slot 0 after slot 9.
    // An empty ring stays at 0, which keeps the insert below in range.
    index = index + 1 < Count() ? index + 1 : 0;
    ParticleSystem* copy = nullptr;
    if (!inactive.empty()) {
      copy = inactive[index].Get();
      if (!copy) {  // went with its scene: a fresh copy takes its place
        copy = MakeCopy();
        inactive[index] = copy;
      }
    }
    if (!copy || copy->IsPlaying()) {
      // The busy copy moves one place on, so it is the next one tried.
      copy = MakeCopy();
      if (!copy) return nullptr;
      // With slot 1 of 3 busy, the new copy takes slot 1, the busy one moves to 2 and the ring
      // holds 4. It never shrinks between plays.
      inactive.insert(inactive.begin() + index, Ref<ParticleSystem>(copy));
    }
    copy->GetTransform()->SetPositionAndRotation(pos, rot);
    copy->Play();
    return copy;
  }

  void Release() {
    for (const Ref<ParticleSystem>& copy : inactive)
      if (copy) Object::DestroyImmediate(copy.Get());
    inactive.clear();
  }

  // Before a stale pool is forgotten: its copies that still exist go too.
  void DestroyCopies() {
    for (const Ref<ParticleSystem>& copy : inactive)
      if (copy) Object::Destroy(copy->GetGameObject());
    inactive.clear();
  }

 private:
  ParticleSystem* MakeCopy() {
    ParticleSystem* copy = Instantiate(model.Get(), m_sRoot.Get());
    // Play treats a running copy as busy, so a spare left running would be passed over and the
    // ring would grow.
    if (copy) copy->Stop();
    return copy;
  }

  Ref<Transform> m_sRoot;
  std::vector<Ref<ParticleSystem>> inactive;
  Ref<ParticleSystem> model;
  int index = 0;
};

Ref<Transform> ParticlePool::root;
std::unordered_map<ParticleType, Ref<ParticleSystem>> ParticlePool::shortcuts;
std::unordered_map<int64_t, std::unique_ptr<ParticlePool::Pool>> ParticlePool::pools;

Transform* ParticlePool::Root() {
  if (!root) root = PoolControler::HolderInScene("ParticlePool");
  return root.Get();
}

ParticlePool::Pool* ParticlePool::FindPool(ParticleSystem* model) {
  if (!model) return nullptr;
  auto it = pools.find(model->GetInstanceID());
  if (it == pools.end()) return nullptr;
  if (it->second->IsStale()) {
    Log::Info("ParticlePool: the pool of '{}' lost its holder with its scene; it is made anew", model->Name());
    // The pool holds only references, so erasing it first would leave its copies in the scene.
    it->second->DestroyCopies();
    pools.erase(it);
    return nullptr;
  }
  return it->second.get();
}

void ParticlePool::Init(ParticleSystem* model, int qty, Transform* parent) {
  // An existing pool is not topped up: asking for 20 when it has 10 leaves 10.
  if (model && !FindPool(model)) pools[model->GetInstanceID()] = std::make_unique<Pool>(model, qty, parent);
}

void ParticlePool::Preload(ParticleSystem* model, int qty, Transform* parent) { Init(model, qty, parent); }

ParticleSystem* ParticlePool::Play(ParticleSystem* model, const Vector3& pos, const Quaternion& rot) {
  if (!model) {
    Log::Error("ParticlePool.Play: no template");
    return nullptr;
  }
  Pool* pool = FindPool(model);
  if (!pool) {
    GameObject* holder = GameObject::Create("VFX_" + model->GetGameObject()->Name(), Root());
    pool = (pools[model->GetInstanceID()] = std::make_unique<Pool>(model, 10, holder->GetTransform())).get();
  }
  return pool->Play(pos, rot);
}

ParticleSystem* ParticlePool::ShortcutModel(ParticleType particleType) {
  auto it = shortcuts.find(particleType);
  if (it != shortcuts.end() && it->second) return it->second.Get();
  Log::Error("ParticlePool: no template is registered for the shortcut {}", TypeName(particleType));
  return nullptr;
}

ParticleSystem* ParticlePool::Play(ParticleType particleType, const Vector3& pos, const Quaternion& rot) {
  ParticleSystem* model = ShortcutModel(particleType);
  return model ? Play(model, pos, rot) : nullptr;
}

void ParticlePool::Release(ParticleSystem* model) {
  if (!model) {
    Log::Error("ParticlePool.Release: no particle system");
    return;
  }
  auto it = pools.find(model->GetInstanceID());
  if (it == pools.end()) {
    Object::DestroyImmediate(model);
    return;
  }
  // Taken straight from the map, not through FindPool, so a stale pool is released the same way.
  it->second->Release();
  pools.erase(it);
}

void ParticlePool::Release(ParticleType particleType) {
  if (ParticleSystem* model = ShortcutModel(particleType)) Release(model);
}

bool ParticlePool::Shortcut(ParticleType particleType, ParticleSystem* particleSystem) {
  auto it = shortcuts.find(particleType);
  // The same template again (its scene loaded once more) is no duplicate.
  if (it != shortcuts.end() && it->second && it->second.Get() == particleSystem) return true;
  if (it != shortcuts.end() && it->second) {
    Log::Error("ParticlePool: the shortcut {} is already registered", TypeName(particleType));
    return false;
  }
  // Reached only when the type has no live template; otherwise a null is refused above as a
  // duplicate. Returning true lets PoolControler go on to its next row.
  if (!particleSystem) {
    Log::Error("ParticlePool: the shortcut {} was given no template", TypeName(particleType));
    return true;
  }
  // A template that went with its scene leaves its place free.
  shortcuts[particleType] = particleSystem;
  return true;
}

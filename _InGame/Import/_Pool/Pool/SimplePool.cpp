#include "_InGame/Import/_Pool/Pool/SimplePool.h"

#include <deque>
#include <vector>

#include "_InGame/Import/_Pool/Pool/PoolControler.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
std::string TypeName(PoolType type) {
  const auto& names = EnumNames<PoolType>::names;
  auto i = static_cast<size_t>(type);
  return i < names.size() ? names[i] : std::to_string(static_cast<int>(type));
}
}  // namespace

// One pool: the idle copies in a queue (longest idle first) and, when it collects, the
// copies in use.
class SimplePool::Pool {
 public:
  Pool(GameUnit* model, Transform* parent, bool collect) : m_sRoot(parent), m_collect(collect), m_model(model) {}

  bool IsCollect() const { return m_collect; }
  UnitSet& Active() { return m_active; }
  // Idle copies plus, for a pool that tracks them, the copies in use.
  int Count() const { return static_cast<int>(m_inactive.size() + m_active.size()); }
  Transform* Root() const { return m_sRoot.Get(); }
  GameUnit* Model() const { return m_model.Get(); }

  // The template went with its scene, or the holder did (a holder that was never set is
  // the scene root, which is fine).
  bool IsStale() const { return !m_model || (m_sRoot.Slot() != 0 && !m_sRoot); }

  GameUnit* Spawn() {
    GameUnit* unit = nullptr;
    while (!unit && !m_inactive.empty()) {
      unit = m_inactive.front().Get();  // a copy that went with its scene is dropped
      m_inactive.pop_front();
    }
    if (!unit) unit = Instantiate(m_model.Get(), m_sRoot.Get());
    if (!unit) return nullptr;
    if (m_collect) m_active.insert(unit);
    unit->GetGameObject()->SetActive(true);
    return unit;
  }

  GameUnit* Spawn(const Vector3& pos, const Quaternion& rot) {
    GameUnit* unit = Spawn();
    if (unit) unit->TF()->SetPositionAndRotation(pos, rot);
    return unit;
  }

  void Despawn(GameUnit* obj) {
    if (obj && obj->IsAlive()) {
      obj->GetGameObject()->SetActive(false);
      m_inactive.emplace_back(obj);
      if (memberInParent.erase(obj->GetInstanceID()) > 0) obj->TF()->SetParent(m_sRoot.Get(), true);
    }
    if (m_collect) m_active.erase(Ref<GameUnit>(obj));
  }

  void Collect() {
    std::vector<Ref<GameUnit>> inUse(m_active.begin(), m_active.end());
    for (const Ref<GameUnit>& unit : inUse) {
      if (unit)
        Despawn(unit.Get());
      else
        m_active.erase(unit);  // went with its scene
    }
  }

  void Release() {
    while (!m_inactive.empty()) {
      if (GameUnit* unit = m_inactive.front().Get()) Object::DestroyImmediate(unit);
      m_inactive.pop_front();
    }
  }

  // Before the pool is forgotten: its idle copies that still exist go too.
  void DestroyIdle() {
    for (const Ref<GameUnit>& unit : m_inactive)
      if (unit) Object::Destroy(unit->GetGameObject());
    m_inactive.clear();
  }

  // Drops the copies in use that went with their scene.
  void PruneActive() {
    std::erase_if(m_active, [](const Ref<GameUnit>& u) { return !u; });
  }

 private:
  Ref<Transform> m_sRoot;
  bool m_collect;
  std::deque<Ref<GameUnit>> m_inactive;
  UnitSet m_active;
  Ref<GameUnit> m_model;
};

std::unordered_map<PoolType, Ref<GameUnit>> SimplePool::poolTypes;
std::unordered_set<int64_t> SimplePool::memberInParent;
Ref<Transform> SimplePool::root;
std::unordered_map<PoolType, std::unique_ptr<SimplePool::Pool>> SimplePool::poolInstance;

Transform* SimplePool::Root() {
  if (!root) root = PoolControler::HolderInScene("Pool");
  return root.Get();
}

SimplePool::Pool* SimplePool::FindPool(PoolType poolType) {
  auto it = poolInstance.find(poolType);
  if (it == poolInstance.end()) return nullptr;
  if (it->second->IsStale()) {
    // Left over from a scene that has gone; the next spawn makes a new pool.
    Log::Info("SimplePool: the pool of {} lost its template or holder with its scene; it is made anew",
              TypeName(poolType));
    it->second->DestroyIdle();
    poolInstance.erase(it);
    return nullptr;
  }
  return it->second.get();
}

void SimplePool::InitPool(GameUnit* model, int /*qty: the queue grows as needed*/, Transform* parent, bool collect) {
  if (model && !FindPool(model->poolType))
    poolInstance[model->poolType] = std::make_unique<Pool>(model, parent, collect);
}

void SimplePool::Preload(GameUnit* model, int qty, Transform* parent, bool collect) {
  if (!model) {
    Log::Error("{} : IS EMPTY!!!", parent ? parent->GetGameObject()->Name() : std::string());
    return;
  }
  if (auto it = poolTypes.find(model->poolType); it == poolTypes.end() || !it->second)
    poolTypes[model->poolType] = model;
  InitPool(model, qty, parent, collect);
  // Warm-up: take qty copies, then give them all back, so qty are idle at least.
  std::vector<GameUnit*> taken;
  for (int i = 0; i < qty; ++i) taken.push_back(Spawn(model));
  for (GameUnit* unit : taken) Despawn(unit);
}

GameUnit* SimplePool::GetModelByType(PoolType poolType) {
  if (auto it = poolTypes.find(poolType); it == poolTypes.end() || !it->second)
    for (GameUnit* unit : Resources::LoadAll<GameUnit>("Pool")) poolTypes[unit->poolType] = unit;
  auto it = poolTypes.find(poolType);
  if (it == poolTypes.end() || !it->second) {
    Log::Error("SimplePool: no template of pool type {} is registered or in the resource folder \"Pool\"",
               TypeName(poolType));
    return nullptr;
  }
  return it->second.Get();
}

GameUnit* SimplePool::Spawn(GameUnit* obj) {
  if (!obj) {
    Log::Error("SimplePool.Spawn: no template");
    return nullptr;
  }
  if (!IsHasPool(obj)) {
    GameObject* holder = GameObject::Create(obj->GetGameObject()->Name(), Root());
    Preload(obj, 1, holder->GetTransform(), true);
  }
  Pool* pool = GetPool(obj);
  return pool ? pool->Spawn() : nullptr;
}

GameUnit* SimplePool::Spawn(GameUnit* obj, const Vector3& pos, const Quaternion& rot) {
  GameUnit* unit = Spawn(obj);
  if (unit) unit->TF()->SetPositionAndRotation(pos, rot);
  return unit;
}

void SimplePool::PlaceUnder(GameUnit* unit, const Vector3& localPoint, const Quaternion& localRot, Transform* parent) {
  Transform* tf = unit->TF();
  tf->SetParent(parent, true);
  tf->SetLocalPosition(localPoint);
  tf->SetLocalRotation(localRot);
  tf->SetLocalScale(vec3::one);
  memberInParent.insert(unit->GetInstanceID());
}

void SimplePool::Despawn(GameUnit* obj) {
  // A unit is never queued twice: an inactive one is already idle (or not ours).
  if (!obj || !obj->IsAlive() || !obj->GetGameObject()->ActiveSelf()) return;
  if (Pool* pool = GetPool(obj))
    pool->Despawn(obj);
  else
    Object::Destroy(obj->GetGameObject());
}

void SimplePool::Collect(GameUnit* obj) {
  if (obj) Collect(obj->poolType);
}

void SimplePool::Collect(PoolType poolType) {
  if (Pool* pool = FindPool(poolType); pool && pool->IsCollect()) pool->Collect();
}

void SimplePool::CollectAll() {
  std::vector<PoolType> types;
  for (auto& [type, pool] : poolInstance) types.push_back(type);
  for (PoolType type : types) Collect(type);
}

void SimplePool::Release(GameUnit* obj) {
  if (obj) Release(obj->poolType);
}

void SimplePool::Release(PoolType poolType) {
  if (Pool* pool = FindPool(poolType)) pool->Release();
}

void SimplePool::ReleaseAll() {
  std::vector<PoolType> types;
  for (auto& [type, pool] : poolInstance) types.push_back(type);
  for (PoolType type : types) Release(type);
}

const SimplePool::UnitSet* SimplePool::GetAllUnitIsActive(GameUnit* obj) {
  static const UnitSet kNone;
  return obj ? GetAllUnitIsActive(obj->poolType) : &kNone;
}

const SimplePool::UnitSet* SimplePool::GetAllUnitIsActive(PoolType poolType) {
  static const UnitSet kNone;
  Pool* pool = FindPool(poolType);
  if (!pool) return &kNone;
  if (!pool->IsCollect()) return nullptr;
  pool->PruneActive();
  return &pool->Active();
}

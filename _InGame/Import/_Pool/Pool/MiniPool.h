// A self-contained pool of copies of one component template: idle copies queued and
// deactivated, copies in use listed oldest first. Copies that went with their scene are
// skipped when reached.
#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

template <class T>
class MiniPool {
 public:
  // Makes `amount` idle copies of `model` under `parent`. Copies of an inactive template
  // are inactive and so are not queued.
  void OnInit(T* model_, int amount, engine::Transform* parent_) {
    model = model_;
    parent = parent_;
    for (int i = 0; i < amount; ++i)
      if (T* copy = MakeCopy(nullptr, nullptr)) Despawn(copy);
  }

  T* Spawn() { return Take(nullptr, nullptr); }
  // The copy is placed before it is activated.
  T* Spawn(const engine::Vector3& pos, const engine::Quaternion& rot) { return Take(&pos, &rot); }

  void Despawn(T* obj) {
    if (!obj || !obj->IsAlive() || !obj->GetGameObject()->ActiveSelf()) return;
    obj->GetGameObject()->SetActive(false);
    pools.emplace_back(obj);
    std::erase(listActives, engine::Ref<T>(obj));
  }

  // Despawns every copy in use. A copy that was hidden by other means stays listed.
  void Collect() {
    std::erase_if(listActives, [](const engine::Ref<T>& r) { return !r; });
    std::vector<engine::Ref<T>> inUse = listActives;
    for (const engine::Ref<T>& r : inUse) Despawn(r.Get());
  }

  // Collect, then destroy every idle copy (at the end of the frame).
  void Release() {
    Collect();
    for (const engine::Ref<T>& r : pools)
      if (r) engine::Object::Destroy(r->GetGameObject());
    pools.clear();
  }

 private:
  T* MakeCopy(const engine::Vector3* pos, const engine::Quaternion* rot) {
    if (!model) {
      engine::Log::Error("MiniPool: its template is missing or went with its scene");
      return nullptr;
    }
    return pos ? engine::Instantiate(model.Get(), *pos, *rot, parent.Get())
               : engine::Instantiate(model.Get(), parent.Get());
  }

  T* Take(const engine::Vector3* pos, const engine::Quaternion* rot) {
    T* copy = nullptr;
    while (!copy && !pools.empty()) {
      copy = pools.front().Get();
      pools.pop_front();
    }
    if (copy && pos) copy->GetTransform()->SetPositionAndRotation(*pos, *rot);
    if (!copy) copy = MakeCopy(pos, rot);
    if (!copy) return nullptr;
    listActives.emplace_back(copy);
    copy->GetGameObject()->SetActive(true);
    return copy;
  }

  std::deque<engine::Ref<T>> pools;
  std::vector<engine::Ref<T>> listActives;
  engine::Ref<T> model;
  engine::Ref<engine::Transform> parent;
};

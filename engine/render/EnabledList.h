// The enabled components of one kind in the order they were enabled, for "the first
// enabled one" lookups that must not walk the whole scene every frame. Entries of
// destroyed objects or of an earlier runtime test empty and are dropped.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

template <class T>
class EnabledList {
 public:
  void Add(T* c) { list_.emplace_back(c); }
  void Remove(T* c) {
    std::erase_if(list_, [c](const Ref<T>& r) { return !r.Get() || r.Get() == c; });
  }
  T* First() {
    std::erase_if(list_, [](const Ref<T>& r) { return !r.Get(); });
    return list_.empty() ? nullptr : list_.front().Get();
  }

 private:
  std::vector<Ref<T>> list_;
};

}  // namespace engine

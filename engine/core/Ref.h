// Ref<T>: a generation-checked handle to an engine object. It tests empty once the
// object is destroyed, so code may keep it across frames where a raw pointer would
// dangle. Dereferencing an empty Ref is a programming error (null pointer).
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* object) {
    if (object && object->IsAlive()) {
      slot_ = object->RegistrySlot();
      generation_ = object->RegistryGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if constexpr (std::is_same_v<T, Object>) {
      return ObjectRegistry::Resolve(slot_, generation_);
    } else {
      // Every engine type derives from Object without virtual bases, so a static
      // downcast is exact; the slot only ever holds objects of the stored type.
      return static_cast<T*>(ObjectRegistry::Resolve(slot_, generation_));
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  void Reset() { slot_ = generation_ = 0; }
  bool IsNull() const { return Get() == nullptr; }
  // Identity: two handles are equal when they were made from the same object (alive or
  // not), which keeps equality consistent with the hash for use as a map key.
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Dynamic downcast through a handle; empty when the object is gone or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<uint64_t>{}((uint64_t(r.Slot()) << 32) | r.Generation());
  }
};

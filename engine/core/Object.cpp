/*
 * Gives each object a registry slot on construction and takes it back on destruction or an earlier
 * Unregister. Freed slots are reused, and the generation stored with each slot tells old handles
 * from new ones.
 */
#include "engine/core/Object.h"

namespace engine {

// Slot 0 is never used, so a zero handle is always empty.
std::vector<ObjectRegistry::Slot> ObjectRegistry::slots_(1);
std::vector<uint32_t> ObjectRegistry::free_;
size_t ObjectRegistry::live_ = 0;
int64_t ObjectRegistry::nextInstanceId_ = 1;

Object::Object() { ObjectRegistry::Add(this); }

Object::~Object() { Unregister(); }

void Object::Unregister() {
  // The zero test lets the destructor run after an earlier Unregister without freeing the slot
  // twice.
  if (slot_ != 0) ObjectRegistry::Remove(this);
}

void ObjectRegistry::Add(Object* o) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  slots_[index].object = o;
  o->slot_ = index;
  o->generation_ = slots_[index].generation;
  o->instanceId_ = nextInstanceId_++;
  ++live_;
}

void ObjectRegistry::Remove(Object* o) {
  Slot& s = slots_[o->slot_];
  s.object = nullptr;
  // A handle to slot 5, generation 1 stops resolving here; the next object in slot 5 gets
  // generation 2.
  ++s.generation;
  free_.push_back(o->slot_);
  o->slot_ = 0;
  --live_;
}

}  // namespace engine

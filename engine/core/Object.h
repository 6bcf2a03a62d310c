// Base of everything the engine hands out by handle: game objects, components and
// loaded assets. Each live object holds a slot in the registry; destroying it bumps
// the slot's generation so that every Ref<T> to it tests empty from then on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TypeInfo;

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Unique for the life of the process; never reused.
  int64_t GetInstanceID() const { return instanceId_; }
  // False once the object was destroyed (or immediately destroyed).
  bool IsAlive() const { return slot_ != 0; }
  // Reflection record of the most derived registered type, or null.
  virtual const TypeInfo* GetTypeInfo() const { return nullptr; }

  // Destroys a game object (with its children) or a component at the end of the frame,
  // or after `delaySeconds` of game time.
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  // Destroys at once: the object is dead and unregistered on return, its memory goes
  // after the current frame, so the caller may keep running.
  static void DestroyImmediate(Object* object);
  // Keeps a root game object (or a component's object) alive across scene loads.
  static void DontDestroyOnLoad(Object* object);

  uint32_t RegistrySlot() const { return slot_; }
  uint32_t RegistryGeneration() const { return generation_; }

 protected:
  // Takes the object out of the registry: every handle to it tests empty afterwards.
  void Unregister();

 private:
  friend class ObjectRegistry;
  friend class Runtime;
  std::string name_;
  int64_t instanceId_ = 0;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Process-wide table of live objects behind Ref<T>. Main thread only.
class ObjectRegistry {
 public:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  static size_t LiveCount() { return live_; }

 private:
  friend class Object;
  static void Add(Object* o);
  static void Remove(Object* o);
  static std::vector<Slot> slots_;
  static std::vector<uint32_t> free_;
  static size_t live_;
  static int64_t nextInstanceId_;
};

}  // namespace engine

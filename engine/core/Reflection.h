// Field reflection: each component, data asset and plain record declares its editable
// fields once, in a static Reflect(builder) function. The loader reads JSON through it
// (rejecting unknown fields and wrong types with an error naming file, object and
// field), and Instantiate copies fields through it, pointing references that lead into
// the copied tree at the copy.
#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;
class ScriptableObject;

// What a JSON read is doing, for error messages and for references that can only be
// resolved once the whole file is built.
struct LoadContext {
  std::string file;
  std::string object;     // path of the object being read
  std::string component;  // type of the component being read
  std::string field;
  std::vector<std::string> errors;

  // Resolves "ref" values once every object of the file exists. The callback receives
  // the referenced game object (or null when nothing of that id or path exists) and
  // returns an error message, empty on success.
  std::function<void(const std::string& ref, std::function<std::string(GameObject*)> apply)> deferRef;

  void Error(const std::string& message);
  std::string Where() const;
};

// Maps originals to their copies while a tree is instantiated.
struct CloneContext {
  std::unordered_map<const Object*, Object*> map;
  Object* Map(Object* original) const {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

// Hooks that the asset layer installs so that core reflection can load what fields name.
struct AssetHooks {
  // Loads (or returns the cached) asset of `type` at `path`; null with an error when it fails.
  static inline std::function<Object*(std::type_index type, const std::string& path, std::string& error)> loadAsset;
  // Loads (or returns the cached) template tree at `path` and returns its root object.
  static inline std::function<GameObject*(const std::string& path, std::string& error)> loadTemplate;
};

// Finds in `gameObject` (the object itself or one of its components) the first that
// passes `isA`; used to turn a referenced object into a component reference.
Object* ResolveReferenceTarget(GameObject* gameObject, bool (*isA)(Object*));

template <class T, class = void>
struct Serializer;

template <class E>
struct EnumNames {
  static constexpr std::array<const char*, 0> names{};
};

// Declares readable names for an enumeration whose values run 0, 1, 2, ...
#define FL_ENUM_NAMES(E, ...)                       \
  template <>                                       \
  struct engine::EnumNames<E> {                     \
    static constexpr std::array names{__VA_ARGS__}; \
  }

namespace detail {
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(&T::Reflect)>> : std::true_type {};
bool ReadNumber(const Json& j, double& out, LoadContext& ctx);
// A number that fits a float (single precision); larger ones are refused, not made infinite.
bool ReadFloat(const Json& j, float& out, LoadContext& ctx);
// A whole number within [lo, hi]; fractions and numbers outside the range are refused.
bool ReadWhole(const Json& j, long double lo, long double hi, long double& out, LoadContext& ctx);
}  // namespace detail

// Per-field operations, type-erased over the object that owns the field.
struct FieldInfo {
  std::string name;
  std::function<bool(void* owner, const Json& value, LoadContext& ctx)> read;
  std::function<void(void* dst, const void* src, CloneContext& ctx)> copy;
};

template <class S>
class FieldBuilder {
 public:
  explicit FieldBuilder(std::vector<FieldInfo>& out) : out_(out) {}
  template <class F>
  FieldBuilder& Field(std::string name, F S::*member) {
    out_.push_back(FieldInfo{std::move(name),
                             [member](void* owner, const Json& value, LoadContext& ctx) {
                               return Serializer<F>::Read(value, static_cast<S*>(owner)->*member, ctx);
                             },
                             [member](void* dst, const void* src, CloneContext& ctx) {
                               F& d = static_cast<S*>(dst)->*member;
                               d = static_cast<const S*>(src)->*member;
                               Serializer<F>::Remap(d, ctx);
                             }});
    return *this;
  }

 private:
  std::vector<FieldInfo>& out_;
};

// Reflection record of an engine or game type that lives as an Object.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);
  bool isComponent = false;
  bool isScriptableObject = false;
  // Creates a default instance; empty for abstract types.
  std::function<Object*()> create;
  // Casts an Object of this type (or derived) to the address the fields expect.
  void* (*cast)(Object*) = nullptr;
  std::vector<FieldInfo> fields;

  const TypeInfo* Base() const;
  bool IsA(const TypeInfo* other) const;
  // Searches this type and its bases; the declaring type comes back in `owner`.
  const FieldInfo* FindField(std::string_view field, const TypeInfo** owner = nullptr) const;
  // Reads every key of `object` but those in `skip` as a field; unknown keys are errors.
  bool ReadFields(Object& target, const Json& object, LoadContext& ctx,
                  std::initializer_list<std::string_view> skip = {}) const;
  void CopyFields(Object& dst, const Object& src, CloneContext& ctx) const;
};

class TypeRegistry {
 public:
  // A name declared twice keeps its first type; the clash is kept for Conflicts().
  static void Register(TypeInfo info);
  // One message per type name that was declared by more than one type. A host refuses
  // to start while this is not empty.
  static std::vector<std::string> Conflicts();
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<const TypeInfo*> All();
};

template <class T>
const TypeInfo* TypeOf() {
  static const TypeInfo* info = TypeRegistry::Find(std::type_index(typeid(T)));
  return info;
}

template <class T, class Base>
struct TypeRegistrar {
  explicit TypeRegistrar(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = typeid(T);
    info.baseType = typeid(Base);
    info.isComponent = std::is_base_of_v<Component, T>;
    info.isScriptableObject = std::is_base_of_v<ScriptableObject, T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.create = []() -> Object* { return new T(); };
    }
    info.cast = [](Object* o) -> void* { return static_cast<T*>(o); };
    FieldBuilder<T> builder(info.fields);
    T::Reflect(builder);
    TypeRegistry::Register(std::move(info));
  }
};

// In a class body: declares the reflection entry points. `Reflect` lists the fields.
#define FL_OBJECT(Type)                                                                       \
 public:                                                                                      \
  const ::engine::TypeInfo* GetTypeInfo() const override { return ::engine::TypeOf<Type>(); } \
  static void Reflect(::engine::FieldBuilder<Type>& fields);                                  \
                                                                                              \
 private:

// In the class's .cpp file: registers the type under its name, with its base class.
#define FL_REGISTER(Type, BaseType) static const ::engine::TypeRegistrar<Type, BaseType> flRegistrar_##Type(#Type)

// ---------------------------------------------------------------------------------
// Serializers of field types.

template <>
struct Serializer<bool> {
  static bool Read(const Json& j, bool& v, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Error("expected true or false"), false;
    v = j.get<bool>();
    return true;
  }
  static void Remap(bool&, CloneContext&) {}
};

template <class T>
struct Serializer<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const Json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_integral_v<T>) {
      long double whole;
      if (!detail::ReadWhole(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), whole, ctx)) return false;
      v = static_cast<T>(whole);
    } else if constexpr (std::is_same_v<T, float>) {
      return detail::ReadFloat(j, v, ctx);
    } else {
      double d;
      if (!detail::ReadNumber(j, d, ctx)) return false;
      v = static_cast<T>(d);
    }
    return true;
  }
  static void Remap(T&, CloneContext&) {}
};

template <class E>
struct Serializer<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const Json& j, E& v, LoadContext& ctx) {
    if (j.is_string()) {
      const auto& names = EnumNames<E>::names;
      for (size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) {
          v = static_cast<E>(i);
          return true;
        }
      return ctx.Error("unknown value \"" + j.get<std::string>() + "\""), false;
    }
    if (!j.is_number()) return ctx.Error("expected a whole number or a name"), false;
    long double whole;
    const long double count = static_cast<long double>(EnumNames<E>::names.size());
    if (!detail::ReadWhole(j, 0, count > 0 ? count - 1 : std::numeric_limits<std::underlying_type_t<E>>::max(), whole,
                           ctx))
      return false;
    v = static_cast<E>(static_cast<long long>(whole));
    return true;
  }
  static void Remap(E&, CloneContext&) {}
};

template <>
struct Serializer<std::string> {
  static bool Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Error("expected a string"), false;
    v = j.get<std::string>();
    return true;
  }
  static void Remap(std::string&, CloneContext&) {}
};

template <int N, class V>
bool ReadFloats(const Json& j, V& v, LoadContext& ctx) {
  if (!j.is_array() || j.size() != N) return ctx.Error("expected an array of " + std::to_string(N) + " numbers"), false;
  for (int i = 0; i < N; ++i)
    if (!detail::ReadFloat(j[i], v[i], ctx)) return false;
  return true;
}

template <>
struct Serializer<Vector2> {
  static bool Read(const Json& j, Vector2& v, LoadContext& ctx) { return ReadFloats<2>(j, v, ctx); }
  static void Remap(Vector2&, CloneContext&) {}
};
template <>
struct Serializer<Vector3> {
  static bool Read(const Json& j, Vector3& v, LoadContext& ctx) { return ReadFloats<3>(j, v, ctx); }
  static void Remap(Vector3&, CloneContext&) {}
};
template <>
struct Serializer<Vector4> {
  static bool Read(const Json& j, Vector4& v, LoadContext& ctx) { return ReadFloats<4>(j, v, ctx); }
  static void Remap(Vector4&, CloneContext&) {}
};
template <>
struct Serializer<Quaternion> {
  // Three numbers are Euler angles in degrees; four are x, y, z, w.
  static bool Read(const Json& j, Quaternion& v, LoadContext& ctx);
  static void Remap(Quaternion&, CloneContext&) {}
};
template <>
struct Serializer<Color> {
  // "#RRGGBB[AA]", a colour name, or [r, g, b] / [r, g, b, a] in 0..1.
  static bool Read(const Json& j, Color& v, LoadContext& ctx);
  static void Remap(Color&, CloneContext&) {}
};

template <class T>
struct Serializer<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected an array"), false;
    v.clear();
    v.resize(j.size());
    bool ok = true;
    std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      ok = Serializer<T>::Read(j[i], v[i], ctx) && ok;
    }
    ctx.field = field;
    return ok;
  }
  static void Remap(std::vector<T>& v, CloneContext& ctx) {
    for (auto& e : v) Serializer<T>::Remap(e, ctx);
  }
};

// Plain records with their own Reflect(FieldBuilder<S>&).
template <class S>
struct Serializer<S, std::enable_if_t<detail::HasReflect<S>::value && !std::is_base_of_v<Object, S>>> {
  static const std::vector<FieldInfo>& Fields() {
    static const std::vector<FieldInfo> fields = [] {
      std::vector<FieldInfo> f;
      FieldBuilder<S> b(f);
      S::Reflect(b);
      return f;
    }();
    return fields;
  }
  static bool Read(const Json& j, S& v, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("expected an object"), false;
    bool ok = true;
    std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = nullptr;
      for (const auto& candidate : Fields())
        if (candidate.name == it.key()) f = &candidate;
      ctx.field = outer.empty() ? it.key() : outer + "." + it.key();
      if (!f) {
        ctx.Error("unknown field");
        ok = false;
        continue;
      }
      ok = f->read(&v, it.value(), ctx) && ok;
    }
    ctx.field = outer;
    return ok;
  }
  static void Remap(S& v, CloneContext& ctx) {
    for (const auto& f : Fields()) f.copy(&v, &v, ctx);
  }
};

// References: {"ref": "id or path"} to an object of the same file, {"template": "path"}
// to a template's root, {"asset": "path"} or a bare "path" string to a loaded asset, or
// null for none.
template <class T>
struct Serializer<Ref<T>> {
  static bool IsA(Object* o) { return dynamic_cast<T*>(o) != nullptr; }

  static bool Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
    v.Reset();
    if (j.is_null()) return true;
    std::string error;
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
      if (!ctx.deferRef) return ctx.Error("references are not allowed here"), false;
      Ref<T>* target = &v;
      std::string ref = j["ref"].get<std::string>();
      ctx.deferRef(ref, [target, ref](GameObject* go) -> std::string {
        if (!go) return "no object \"" + ref + "\"";
        Object* o = ResolveReferenceTarget(go, &IsA);
        if (!o) return "object \"" + ref + "\" has no " + std::string(typeid(T).name());
        *target = Ref<T>(static_cast<T*>(dynamic_cast<T*>(o)));
        return {};
      });
      return true;
    }
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
      if (!AssetHooks::loadTemplate) return ctx.Error("templates cannot be loaded here"), false;
      GameObject* root = AssetHooks::loadTemplate(j["template"].get<std::string>(), error);
      if (!root) return ctx.Error(error), false;
      Object* o = ResolveReferenceTarget(root, &IsA);
      if (!o) return ctx.Error("template \"" + j["template"].get<std::string>() + "\" has no such component"), false;
      v = Ref<T>(dynamic_cast<T*>(o));
      return true;
    }
    std::string path;
    if (j.is_string())
      path = j.get<std::string>();
    else if (j.is_object() && j.contains("asset") && j["asset"].is_string())
      path = j["asset"].get<std::string>();
    else
      return ctx.Error("expected null, a path, or an object with \"ref\", \"template\" or \"asset\""), false;
    if (!AssetHooks::loadAsset) return ctx.Error("assets cannot be loaded here"), false;
    Object* o = AssetHooks::loadAsset(typeid(T), path, error);
    if (!o) return ctx.Error(error), false;
    T* t = dynamic_cast<T*>(o);
    if (!t) return ctx.Error("asset \"" + path + "\" is of another type"), false;
    v = Ref<T>(t);
    return true;
  }
  static void Remap(Ref<T>& v, CloneContext& ctx) {
    if (T* t = v.Get()) v = Ref<T>(static_cast<T*>(dynamic_cast<T*>(ctx.Map(t))));
  }
};

}  // namespace engine

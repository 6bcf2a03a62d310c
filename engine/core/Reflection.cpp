/*
 * Reads JSON values into typed fields and keeps the process-wide table of reflected types.
 * Registrars fill the table; ReadFields then looks up each JSON key along the type's base chain
 * and calls the reader of the field it finds, and CopyFields walks the same chain to copy.
 * Failures are collected in the LoadContext instead of thrown, with false returned, so one load
 * can report many mistakes.
 */
#include "engine/core/Reflection.h"

#include <cmath>
#include <map>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace engine {

// Leaves out empty parts, giving for example "a.json: object 'Root/Door', field 'speed'".
std::string LoadContext::Where() const {
  std::string w = file;
  if (!object.empty()) w += ": object '" + object + "'";
  if (!component.empty()) w += ", component " + component;
  if (!field.empty()) w += ", field '" + field + "'";
  return w;
}

void LoadContext::Error(const std::string& message) { errors.push_back(Where() + ": " + message); }

Object* ResolveReferenceTarget(GameObject* go, bool (*isA)(Object*)) {
  if (!go) return nullptr;
  // The object itself is tested before its components, then the first live component that passes
  // wins, in component order.
  if (isA(go)) return go;
  for (const auto& c : go->Components())
    if (c->IsAlive() && isA(c.get())) return c.get();
  return nullptr;
}

namespace detail {
bool ReadNumber(const Json& j, double& out, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Error("expected a number"), false;
  out = j.get<double>();
  return true;
}

bool ReadFloat(const Json& j, float& out, LoadContext& ctx) {
  double d;
  if (!ReadNumber(j, d, ctx)) return false;
  // Checked before the cast: 1e39 is a finite double but beyond float's range of about 3.4e38. On
  // failure the output keeps its old value.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
    return ctx.Error("number " + j.dump() + " is too large"), false;
  out = static_cast<float>(d);
  return true;
}

bool ReadWhole(const Json& j, long double lo, long double hi, long double& out, LoadContext& ctx) {
  if (!j.is_number()) return ctx.Error("expected a whole number"), false;
  // Unsigned is tested first because is_number_integer is also true for unsigned values, and those
  // above the int64_t maximum would come out wrong through the signed branch.
  long double v = j.is_number_unsigned()  ? static_cast<long double>(j.get<uint64_t>())
                  : j.is_number_integer() ? static_cast<long double>(j.get<int64_t>())
                                          : static_cast<long double>(j.get<double>());
  // Judged by value, not notation: 3.0 passes and 3.5 is refused.
  if (!std::isfinite(v) || v != std::floor(v)) return ctx.Error("expected a whole number, got " + j.dump()), false;
  if (v < lo || v > hi)
    return ctx.Error(fmt::format("number {} is out of range ({} to {})", j.dump(), static_cast<long long>(lo),
                                 static_cast<unsigned long long>(hi))),
           false;
  out = v;
  return true;
}
}  // namespace detail

bool Serializer<Quaternion>::Read(const Json& j, Quaternion& v, LoadContext& ctx) {
  if (j.is_array() && j.size() == 3) {
    Vector3 e;
    if (!ReadFloats<3>(j, e, ctx)) return false;
    v = quat::Euler(e);
    return true;
  }
  if (j.is_array() && j.size() == 4) {
    Vector4 q;
    if (!ReadFloats<4>(j, q, ctx)) return false;
    // JSON puts w last but the constructor takes it first. Normalising makes hand-rounded numbers
    // a unit rotation again.
    v = glm::normalize(Quaternion(q.w, q.x, q.y, q.z));
    return true;
  }
  return ctx.Error("expected Euler angles [x, y, z] or a quaternion [x, y, z, w]"), false;
}

bool Serializer<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    auto c = Color::Parse(j.get<std::string>());
    if (!c) return ctx.Error("unknown colour \"" + j.get<std::string>() + "\""), false;
    v = *c;
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting from ones makes alpha 1 when only three numbers are given: [1, 0.5, 0] reads as (1,
    // 0.5, 0, 1). The target is assigned only once all the numbers have been read.
    Vector4 c(1.0f);
    for (size_t i = 0; i < j.size(); ++i) {
      if (!detail::ReadFloat(j[i], c[static_cast<int>(i)], ctx)) return false;
    }
    v = {c.x, c.y, c.z, c.w};
    return true;
  }
  return ctx.Error("expected \"#RRGGBB\", a colour name or [r, g, b(, a)]"), false;
}

// --- TypeInfo -----------------------------------------------------------------------

namespace {
// byType points into the nodes of byName. Map nodes don't move on insertion, so these pointers,
// and those Find returns, stay valid as more types register.
struct Registry {
  std::map<std::string, TypeInfo, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::vector<std::string> conflicts;
};
Registry& Types() {
  static Registry r;
  return r;
}
}  // namespace

void TypeRegistry::Register(TypeInfo info) {
  Registry& r = Types();
  // Name and type are copied out first because info is moved from in the emplace below.
  std::string name = info.name;
  const std::type_index type = info.type;
  auto [it, inserted] = r.byName.emplace(name, std::move(info));
  // Registering the same type again under its name changes nothing. A different type under a taken
  // name is recorded as a conflict and gets no byType entry, so looking it up by type returns
  // null.
  if (inserted)
    r.byType[type] = &it->second;
  else if (it->second.type != type)
    r.conflicts.push_back("type name '" + name + "' is declared by two types (" + it->second.type.name() + " and " +
                          type.name() + ")");
}

std::vector<std::string> TypeRegistry::Conflicts() { return Types().conflicts; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Registry& r = Types();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Registry& r = Types();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

// Ordered by type name, since it follows the map.
std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : Types().byName) out.push_back(&t);
  return out;
}

// Null ends every walk up the chain. It also comes back for a base that was never registered, so
// fields declared above such a gap are not reached.
const TypeInfo* TypeInfo::Base() const {
  if (baseType == std::type_index(typeid(void)) || baseType == std::type_index(typeid(Object))) return nullptr;
  return TypeRegistry::Find(baseType);
}

// Comparing addresses is enough because each registered type has a single record.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == other) return true;
  return false;
}

// Searches from the derived type upwards, so a derived field hides a base field of the same name.
// The owner is written only on success.
const FieldInfo* TypeInfo::FindField(std::string_view field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields)
      if (f.name == field) {
        if (owner) *owner = t;
        return &f;
      }
  return nullptr;
}

bool TypeInfo::ReadFields(Object& target, const Json& object, LoadContext& ctx,
                          std::initializer_list<std::string_view> skip) const {
  bool ok = true;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool skipped = false;
    for (auto s : skip) skipped = skipped || it.key() == s;
    if (skipped) continue;
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = FindField(it.key(), &owner);
    // Set before the lookup and the read so that errors from either name this key; nested readers
    // extend it, as in "items[2]".
    ctx.field = it.key();
    if (!f) {
      ctx.Error("unknown field of " + name);
      ok = false;
      continue;
    }
    // The read stands left of && so that it still runs after an earlier failure. The cast must be
    // the declaring type's, because the field's member pointer expects the address of that part of
    // the object.
    ok = f->read(owner->cast(&target), it.value(), ctx) && ok;
  }
  // Keeps later errors from naming a field that is already finished.
  ctx.field.clear();
  return ok;
}

// Both objects must be of this type or derived from it. The context's map must already hold the
// copies when this runs, since a reference whose target isn't in it keeps pointing at the
// original.
void TypeInfo::CopyFields(Object& dst, const Object& src, CloneContext& ctx) const {
  // Goes through every level directly rather than by name, so a base field hidden by a derived one
  // is copied too. The const_cast only satisfies the cast's signature; copy takes its source as
  // const.
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->fields) f.copy(t->cast(&dst), t->cast(const_cast<Object*>(&src)), ctx);
}

}  // namespace engine

/*
 * Reads the calls a scene attaches to an event and runs them by name. Loading checks component,
 * method and argument kind, so that mistakes surface with their field. InvokePersistent looks
 * everything up again on each call, because the target may have gone or changed its components
 * since. Both compare a method's argKind with the index of the value held in EventArg.
 */
#include "engine/ui/UIEvent.h"

namespace engine::detail {

// Indexed by argument kind, so the order must follow EventArg's alternatives: none, int, float,
// bool, string.
static const char* kKindNames[] = {"nothing", "a whole number", "a number", "true or false", "a string"};

void InvokePersistent(const PersistentCall& call, const EventArg& eventValue) {
  GameObject* go = call.target.Get();
  if (!go) {
    Log::Warning("UI event: the target of {}.{} is gone; the call is skipped", call.component, call.method);
    return;
  }
  const TypeInfo* type = TypeRegistry::Find(call.component);
  Component* target = nullptr;
  // Takes the first live component that is of the named type or derives from it. An unknown type
  // name matches nothing and ends in the error below.
  for (const auto& c : go->Components())
    if (c->IsAlive() && c->GetTypeInfo() && type && c->GetTypeInfo()->IsA(type)) {
      target = c.get();
      break;
    }
  const BoundMethod* m = target ? MethodRegistry::Find(target->GetTypeInfo(), call.method) : nullptr;
  if (!m) {
    Log::Error("UI event: '{}' has no {} with a method {}", go->Name(), call.component, call.method);
    return;
  }
  // Index 0 means no argument was set in the scene; a set one takes precedence over the event's
  // value.
  const EventArg& arg = call.argument.index() != 0 ? call.argument : eventValue;
  // Kinds must match exactly, with no conversion: a float event (2) can't call a method that takes
  // an int (1). A method of kind 0 accepts any event and ignores its value.
  if (m->argKind != 0 && arg.index() != m->argKind) {
    Log::Error("UI event: {}.{} takes {}, the event gives {}", call.component, call.method, kKindNames[m->argKind],
               kKindNames[arg.index()]);
    return;
  }
  m->call(*target, arg);
}

bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, size_t eventKind, LoadContext& ctx) {
  if (!j.is_array()) return ctx.Error("expected an array of calls"), false;
  out.clear();
  // One slot per entry, so a failed entry keeps its place and the others keep their index.
  out.resize(j.size());
  bool ok = true;
  // Saved because each entry extends the name, as in onClick[0]; it is put back after the loop.
  const std::string field = ctx.field;
  for (size_t i = 0; i < j.size(); ++i) {
    ctx.field = field + "[" + std::to_string(i) + "]";
    const Json& c = j[i];
    PersistentCall& call = out[i];
    // Checked first, since the reads below rely on these keys and their types. Errors skip the
    // entry, not the array, so one load can report them all.
    if (!c.is_object() || !c.contains("target") || !c.contains("component") || !c["component"].is_string() ||
        !c.contains("method") || !c["method"].is_string()) {
      ctx.Error("a call needs \"target\", \"component\" and \"method\"");
      ok = false;
      continue;
    }
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
        ctx.Error("unknown key \"" + it.key() + "\"");
        ok = false;
      }
    call.component = c["component"].get<std::string>();
    call.method = c["method"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(call.component);
    const BoundMethod* m = type && type->isComponent ? MethodRegistry::Find(type, call.method) : nullptr;
    if (!type || !type->isComponent) {
      ctx.Error("unknown component type \"" + call.component + "\"");
      ok = false;
      continue;
    }
    if (!m) {
      ctx.Error(call.component + " has no bindable method \"" + call.method + "\" (list it with FL_METHOD)");
      ok = false;
      continue;
    }
    if (c.contains("arg")) {
      const Json& a = c["arg"];
      switch (m->argKind) {
        case 1:
          // A value of the wrong type leaves the argument unset, and the check after the switch
          // catches it. For an int method 2 is taken and 2.5 is not, while a float method takes
          // both.
          if (a.is_number_integer()) call.argument = a.get<int>();
          break;
        case 2:
          if (a.is_number()) call.argument = a.get<float>();
          break;
        case 3:
          if (a.is_boolean()) call.argument = a.get<bool>();
          break;
        case 4:
          if (a.is_string()) call.argument = a.get<std::string>();
          break;
        default:
          break;
      }
      // The second test is needed for methods without a parameter: there the unset index 0 equals
      // argKind 0, yet an "arg" was given.
      if (call.argument.index() != m->argKind || m->argKind == 0) {
        ctx.Error(call.method + " takes " + kKindNames[m->argKind] + "; \"arg\" does not fit");
        ok = false;
      }
    } else if (m->argKind != 0 && m->argKind != eventKind) {
      ctx.Error(call.method + " takes " + std::string(kKindNames[m->argKind]) +
                ", which this event does not give; set \"arg\"");
      ok = false;
    }
    // Read stands before ok so that the target is still read when an earlier check failed.
    ok = Serializer<Ref<GameObject>>::Read(c["target"], call.target, ctx) && ok;
  }
  ctx.field = field;
  return ok;
}

}  // namespace engine::detail

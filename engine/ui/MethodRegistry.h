// Methods that scenes may bind to UI events by name ("onClick": the popup's
// ActionClose). A component type lists them once in its .cpp file:
//
//   FL_METHOD(PopupSettingHome, ActionClose);
//   FL_METHOD(PopupSpinWheelGold, AddGold);        // void AddGold(int)
//
// Supported signatures: void(), void(int), void(float), void(bool), void(std::string).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>

#include "engine/core/Component.h"

namespace engine {

// The argument a bound method gets: none, or one value.
using EventArg = std::variant<std::monostate, int, float, bool, std::string>;

struct BoundMethod {
  // Which kind of argument the method takes (the index of EventArg's alternative).
  size_t argKind = 0;
  std::function<void(Component&, const EventArg&)> call;
};

class MethodRegistry {
 public:
  static void Add(std::type_index type, std::string name, BoundMethod method);
  // Searches `type` and its bases; null when no such method was listed.
  static const BoundMethod* Find(const TypeInfo* type, std::string_view name);
};

namespace detail {
// The index in EventArg of the kind a method takes.
template <class T>
constexpr size_t ArgKind() {
  if constexpr (std::is_void_v<T>)
    return 0;
  else if constexpr (std::is_same_v<T, int>)
    return 1;
  else if constexpr (std::is_same_v<T, float>)
    return 2;
  else if constexpr (std::is_same_v<T, bool>)
    return 3;
  else {
    static_assert(std::is_same_v<T, std::string>, "bindable methods take int, float, bool or std::string");
    return 4;
  }
}

template <class C>
struct MethodRegistrar {
  MethodRegistrar(const char* name, void (C::*m)()) {
    MethodRegistry::Add(typeid(C), name, {0, [m](Component& c, const EventArg&) { (static_cast<C&>(c).*m)(); }});
  }
  template <class A>
  MethodRegistrar(const char* name, void (C::*m)(A)) {
    using V = std::decay_t<A>;
    MethodRegistry::Add(typeid(C), name, {ArgKind<V>(), [m](Component& c, const EventArg& a) {
                                            (static_cast<C&>(c).*m)(std::get<V>(a));
                                          }});
  }
};
}  // namespace detail

#define FL_METHOD_CAT2(a, b) a##b
#define FL_METHOD_CAT(a, b) FL_METHOD_CAT2(a, b)
#define FL_METHOD(Type, Method) \
  static const ::engine::detail::MethodRegistrar<Type> FL_METHOD_CAT(flMethod_, __LINE__)(#Method, &Type::Method)

}  // namespace engine

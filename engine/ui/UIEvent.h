// UIEvent<Args...>: what buttons, input fields, sliders and the fortune wheel raise.
// Listeners come from code (AddListener) or from the scene as persistent calls, which
// name a target object, one of its component types and a method listed with FL_METHOD:
//
//   "onClick": [{"target": {"ref": "Popup"}, "component": "PopupSettingHome", "method": "ActionClose"}]
//   "onWin":   [{"target": {"ref": "Popup"}, "component": "PopupSpinWheelGold", "method": "AddGold"}]
//   "onClick": [{"target": {"ref": "Shop"}, "component": "Pager", "method": "Go", "arg": 2}]
//
// A call without "arg" passes the event's own value (when the method takes one). Persistent
// calls run first, then code listeners, in the order they were added. Copying an event
// (Instantiate) copies only its persistent calls, as the copy's code adds its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/ui/MethodRegistry.h"

namespace engine {

struct PersistentCall {
  Ref<GameObject> target;
  std::string component;
  std::string method;
  EventArg argument;  // monostate: pass the event's value
};

namespace detail {
template <class... A>
EventArg ToEventArg(const A&... a) {
  if constexpr (sizeof...(A) == 1)
    return EventArg((a, ...));
  else
    return EventArg{};
}
template <class... A>
constexpr size_t EventArgKind() {
  if constexpr (sizeof...(A) == 0)
    return 0;
  else
    return ArgKind<std::decay_t<A>...>();
}
// Runs one persistent call; errors go to the log.
void InvokePersistent(const PersistentCall& call, const EventArg& eventValue);
// Reads the calls of an event field; `eventKind` is the argument kind the event passes.
bool ReadPersistentCalls(const Json& j, std::vector<PersistentCall>& out, size_t eventKind, LoadContext& ctx);
}  // namespace detail

template <class... A>
class UIEvent {
 public:
  using Listener = std::function<void(A...)>;

  UIEvent() = default;
  UIEvent(const UIEvent& o) : persistentCalls(o.persistentCalls) {}
  UIEvent& operator=(const UIEvent& o) {
    persistentCalls = o.persistentCalls;
    listeners_.clear();
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener l) {
    listeners_.push_back({next_, std::move(l)});
    return next_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [&](const auto& e) { return e.first == id; });
  }
  // Removes the code listeners (persistent calls stay, as in the scene).
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size() + persistentCalls.size(); }

  void Invoke(A... args) const {
    // A listener may add or remove listeners; this call runs the ones present now.
    auto calls = persistentCalls;
    auto listeners = listeners_;
    EventArg value = detail::ToEventArg<A...>(args...);
    for (const auto& c : calls) detail::InvokePersistent(c, value);
    for (const auto& [id, l] : listeners)
      if (l) l(args...);
  }

  std::vector<PersistentCall> persistentCalls;

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int next_ = 1;
};

template <class... A>
struct Serializer<UIEvent<A...>> {
  static bool Read(const Json& j, UIEvent<A...>& v, LoadContext& ctx) {
    return detail::ReadPersistentCalls(j, v.persistentCalls, detail::EventArgKind<A...>(), ctx);
  }
  static void Remap(UIEvent<A...>& v, CloneContext& ctx) {
    for (auto& c : v.persistentCalls) Serializer<Ref<GameObject>>::Remap(c.target, ctx);
  }
};

}  // namespace engine

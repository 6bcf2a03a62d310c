// A multicast event of the SDK stand-ins: handlers run in the order they were added.
// Invoking runs the handlers present when it started, so a handler may add or remove
// handlers (or destroy the ad that raised the event) without upsetting the others.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a token for Remove.
  int Add(Handler handler) {
    handlers_.push_back({++lastToken_, std::move(handler)});
    return lastToken_;
  }
  void Remove(int token) {
    std::erase_if(handlers_, [token](const Entry& e) { return e.token == token; });
  }
  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }

  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (const Entry& e : snapshot)
      if (e.handler) e.handler(args...);
  }

 private:
  struct Entry {
    int token;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastToken_ = 0;
};

}  // namespace engine

// Turns a call that answers through a callback into a task a routine can await:
//   bool ok = co_await AwaitCallback<bool>([](auto done) { Service::Start(done); });
// `start` begins the work and calls `done` once, from any thread; the awaiting
// coroutine resumes on the main loop. A coroutine stopped meanwhile is not resumed.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Routine.h"

namespace engine {

template <class T>
Task<T> AwaitCallback(std::function<void(std::function<void(T)>)> start) {
  auto result = std::make_shared<std::optional<T>>();
  // A named awaiter: GCC 12 mishandles non-trivial temporaries in co_await operands.
  detail::ExternalWait wait{[start, result](std::function<void()> resume) {
    start([result, resume](T value) {
      result->emplace(std::move(value));
      resume();
    });
  }};
  co_await wait;
  co_return std::move(**result);
}

}  // namespace engine

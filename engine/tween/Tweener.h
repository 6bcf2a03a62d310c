// Tweener<T>: a tween of one value read and written through a getter and a setter
// (floats, vectors, colours). The start value is read when the delay has passed.
#pragma once

#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
// Unclamped interpolation: overshooting curves run past both ends.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace detail

template <class T>
class Tweener : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  Tweener(Getter get, Setter set, T end, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  const T& StartValue() const { return start_; }
  const T& EndValue() const { return end_; }

 protected:
  void Startup() override { start_ = get_(); }
  void Apply(float eased, int loopOffset) override {
    set_(detail::TweenLerp(start_, end_, eased + static_cast<float>(loopOffset)));
  }

 private:
  Getter get_;
  Setter set_;
  T start_{};
  T end_;
};

}  // namespace engine

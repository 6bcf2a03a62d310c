/*
 * Binds the two sample behaviours' fields and `Count` by name, and turns clicks into label text
 * and stick deflection into movement.
 */
#include "engine/host/SandboxSample.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/MethodRegistry.h"

namespace engine {

FL_REGISTER(ClickCounter, Behaviour);
void ClickCounter::Reflect(FieldBuilder<ClickCounter>& f) {
  f.Field("clicks", &ClickCounter::clicks).Field("prefix", &ClickCounter::prefix).Field("label", &ClickCounter::label_);
}
FL_METHOD(ClickCounter, Count);

void ClickCounter::Count() {
  ++clicks;
  // The click is counted even when no label is set.
  if (Text* t = label_.Get()) t->text = prefix + std::to_string(clicks);
}

FL_REGISTER(JoystickMover, Behaviour);
void JoystickMover::Reflect(FieldBuilder<JoystickMover>& f) {
  f.Field("speed", &JoystickMover::speed).Field("joystick", &JoystickMover::joystick_);
}

void JoystickMover::Update() {
  FloatingJoystick* j = joystick_.Get();
  if (!j) return;
  Vector2 d = j->Direction();
  // The stick's y becomes z, so pushing up moves forward: deflection 0.5, speed 3 and a 0.02 s
  // frame give 0.03 units.
  GetTransform()->Translate(Vector3(d.x, 0, d.y) * speed * Time::DeltaTime(), true);
}

}  // namespace engine

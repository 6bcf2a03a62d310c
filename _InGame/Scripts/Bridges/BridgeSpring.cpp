/*
 * Animates the spring pad from a coroutine: a wait, then two chained tweens, the second started by
 * the first one's completion.
 */
#include "_InGame/Scripts/Bridges/BridgeSpring.h"

#include "engine/tween/Tweens.h"

using namespace engine;

FL_REGISTER(BridgeSpring, BridgeBase);
void BridgeSpring::Reflect(FieldBuilder<BridgeSpring>& f) {
  f.Field("springTransform", &BridgeSpring::springTransform)
      .Field("springCenterTransform", &BridgeSpring::springCenterTransform)
      .Field("speedFly", &BridgeSpring::speedFly);
}

void BridgeSpring::StartSpringing() { StartCoroutine(IESpringing()); }

Routine BridgeSpring::IESpringing() {
  co_await WaitForSeconds{2.0f};
  Transform* pad = springTransform.Get();
  if (!pad) co_return;
  // The callback runs half a second later, when the pad may be gone, so it keeps a handle and
  // tests it.
  Ref<Transform> padRef = pad;
  Tweens::ScaleY(pad, 2.0f, 0.5f)->SetEase(Ease::InOutBack)->OnComplete([padRef] {
    if (Transform* t = padRef.Get()) Tweens::ScaleY(t, 0.2f, 4.0f)->SetEase(Ease::Linear);
  });
}

/*
 * Hides the door at the slide's end in the start step and shows it when EnableDoorEndSlideBridge
 * is called; without a door both do nothing.
 */
#include "_InGame/Scripts/Bridges/BridgeSlide.h"

using namespace engine;

FL_REGISTER(BridgeSlide, BridgeBase);
void BridgeSlide::Reflect(FieldBuilder<BridgeSlide>& f) {
  f.Field("startSlideTransform", &BridgeSlide::startSlideTransform)
      .Field("endSlideTransform", &BridgeSlide::endSlideTransform)
      .Field("doorEndSlideBridge", &BridgeSlide::doorEndSlideBridge)
      .Field("timeSkiing", &BridgeSlide::timeSkiing);
}

void BridgeSlide::Start() {
  if (GameObject* door = doorEndSlideBridge.Get()) door->SetActive(false);
}

void BridgeSlide::EnableDoorEndSlideBridge() {
  if (GameObject* door = doorEndSlideBridge.Get()) door->SetActive(true);
}

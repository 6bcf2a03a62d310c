/*
 * Registers the component and exposes its animator reference to reflection.
 */
#include "_InGame/Scripts/Character/AnimationBase.h"

using namespace engine;

FL_REGISTER(AnimationBase, Behaviour);
void AnimationBase::Reflect(FieldBuilder<AnimationBase>& f) {
  f.Field("animatorController", &AnimationBase::animatorController);
}

// The racer shown on the home screen, wearing the skin in use. The shop changes it
// through SetSkinCharacterWithIdSkin. One per home scene; each visit registers anew.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class SkinPlayerHome : public engine::Behaviour {
  FL_OBJECT(SkinPlayerHome)
 public:
  // Holder of the shown model: the model is its first child.
  engine::Ref<engine::GameObject> skinCharacter;
  // Controller of the shown model, bound at run time.
  engine::Ref<engine::Animator> animatorController;
  // Bound to every model shown; a model keeps its own controller when this is unset.
  engine::Ref<engine::AnimatorController> runtimeAnimatorController;

  static SkinPlayerHome* GetInstance() { return _instance.Get(); }

  // Makes `idSkin` the skin in use (stored in "IDSkinPlayerInUse") and shows it.
  void SetSkinCharacterWithIdSkin(int idSkin);
  // Replaces the shown model by a copy of `skin`.
  void SetSkinCharacter(const engine::GameObject* skin);
  // Destroys the shown model (at the end of the frame).
  void DestroySkinCharacter();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static inline engine::Ref<SkinPlayerHome> _instance;
};

/*
 * Puts a copy of a skin's model under a holder object and binds a shared animator controller to
 * it. The first display and a later change of skin both look the model up by id in the skin table
 * and end in SetSkinCharacter, which clears the holder before it fills it. Without a skin table or
 * a holder, an error is logged and the shown model stays.
 */
#include "_InGame/Scripts/Character/SkinPlayerHome.h"

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/Manager/AssetDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(SkinPlayerHome, Behaviour);
void SkinPlayerHome::Reflect(FieldBuilder<SkinPlayerHome>& f) {
  f.Field("skinCharacter", &SkinPlayerHome::skinCharacter)
      .Field("runtimeAnimatorController", &SkinPlayerHome::runtimeAnimatorController);
}

namespace {
// The skin table, or null with an error when the home scene runs without the first
// scene's managers (started on its own).
SkinAssetData* SkinTable() {
  AssetDataManager* manager = AssetDataManager::GetInstance();
  SkinAssetData* skins = manager ? manager->SkinAssetData() : nullptr;
  if (!skins) Log::Error("SkinPlayerHome: no AssetDataManager with a skin table; the first scene must run first");
  return skins;
}
}  // namespace

// The first live instance registers itself; a second one destroys its own game object at once, so
// GetInstance keeps answering with the first.
void SkinPlayerHome::Awake() {
  // A registration left by a home scene that has gone tests empty.
  if (!_instance)
    _instance = this;
  else if (_instance.Get() != this)
    DestroyImmediate(GetGameObject());
}

void SkinPlayerHome::Start() {
  SkinAssetData* skins = SkinTable();
  if (!skins) return;
  skins->InitListSkinPlayerFromKesmar();
  SetSkinCharacter(skins->GetObjectSkinCharacterByIDSkin(skins->ReadIDSkinPlayerInUse()));
}

void SkinPlayerHome::SetSkinCharacterWithIdSkin(int idSkin) {
  SkinAssetData* skins = SkinTable();
  if (!skins) return;
  // Stored before the lookup, so the id stays the one in use even when the lookup gives null and
  // the holder ends up empty.
  PlayerPrefs::SetInt(KesmarsType::IDSkinPlayerInUse, idSkin);
  SetSkinCharacter(skins->GetObjectSkinCharacterByIDSkin(idSkin));
}

void SkinPlayerHome::SetSkinCharacter(const GameObject* skin) {
  if (!skinCharacter) {
    Log::Error("SkinPlayerHome on '{}' has no skin holder", GetGameObject()->Name());
    return;
  }
  DestroySkinCharacter();
  if (!skin) return;
  GameObject* model = Instantiate(skin, skinCharacter->GetTransform());
  if (!model) return;
  // An animator already in the copy is reused; one is added to the model's root only when none is
  // found.
  Animator* animator = model->GetComponentInChildren<Animator>(true);
  if (!animator) animator = model->AddComponent<Animator>();
  if (runtimeAnimatorController) animator->SetController(runtimeAnimatorController.Get());
  animatorController = animator;
}

void SkinPlayerHome::DestroySkinCharacter() {
  // Child 0 is taken to be the model.
  if (!skinCharacter || skinCharacter->GetTransform()->ChildCount() == 0) return;
  GameObject* shown = skinCharacter->GetTransform()->GetChild(0)->GetGameObject();
  Log::Info("DestroySkinCharacter: {}", shown->Name());
  Destroy(shown);
}

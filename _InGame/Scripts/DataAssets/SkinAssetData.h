// The skin table asset, plus two run-time lists kept for the life of the process: the
// skins the player owns (mirroring "IDSkinCharacterOfPlayer") and the skins already
// handed to bots.
//
// The stored ids come from a file the player can edit, so every read checks them: a
// part that is not a decimal id of the table is skipped with a warning, and a skin in
// use that is not in the table falls back to skin 0 with a warning. Neither repair is
// written back to the store.
#pragma once

#include <string_view>
#include <vector>

#include "_InGame/Scripts/DBModel/SkinDataModel.h"
#include "engine/core/ScriptableObject.h"

class SkinAssetData : public engine::ScriptableObject {
  FL_OBJECT(SkinAssetData)
 public:
  SkinDataModel skinDataModels;

  // Owned skin ids, in the order they were gained.
  const std::vector<int>& ListIDSkinPlayer() const { return listIDSkinPlayer; }

  // Rebuilds the owned list from the store. Repeated ids stay repeated.
  void InitListSkinPlayerFromKesmar();
  // Records a newly owned skin in the list and in the store (no duplicate test: callers
  // pass ids from GetListIDSkinNotOwned).
  void AddNewSkinIdIntoKesmar(int newId);
  // Positions of the table the player does not own, ascending.
  std::vector<int> GetListIDSkinNotOwned() const;
  // The first record whose idSkin equals `idSkin`, or null.
  const SkinData* GetSkinDataWithID(int idSkin) const;
  // The model of the skin at position `iDSkin`; skin 0 (with a warning) for a position
  // outside the table, null when the table is empty.
  engine::GameObject* GetObjectSkinCharacterByIDSkin(int iDSkin) const;
  // A skin for a bot: neither owned nor handed out before when one is found within 30
  // redraws; otherwise the last draw, unchecked.
  engine::GameObject* GetRandomSkinCharacterForBotInGamePlay();
  // A random skin the player does not own, or -1 when every skin is owned.
  int GetRandomIDSkinNotOwned() const;
  const std::vector<SkinData>& GetListSkinData() const { return skinDataModels.listSkinData; }
  void ResetListSkinUsedInGamePlay() { listIDSkinUsedInGamePlay.clear(); }

  // "IDSkinPlayerInUse" as a position of the table: a missing key reads as 0; a value
  // of another type or outside the table reads as 0 with a warning.
  int ReadIDSkinPlayerInUse() const;

  // The table must hold a skin, each id once.
  void Validate(std::vector<std::string>& problems) const override;

 private:
  int TableSize() const { return static_cast<int>(skinDataModels.listSkinData.size()); }
  bool IsSkinId(std::string_view text, int& id) const;

  std::vector<int> listIDSkinUsedInGamePlay;
  std::vector<int> listIDSkinPlayer;
};

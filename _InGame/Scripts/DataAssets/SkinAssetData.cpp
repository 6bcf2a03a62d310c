/*
 * Keeps the player's owned skins in step between the stored text, ids joined by "_", and the list
 * in memory, and picks skins from the table for players, bots and rewards.
 * InitListSkinPlayerFromKesmar has to fill the list before the not-owned and bot picks, which test
 * against it. Table positions serve as ids throughout, except in GetSkinDataWithID, which compares
 * the idSkin field.
 */
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <string>

#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

FL_REGISTER(SkinAssetData, ScriptableObject);
void SkinAssetData::Reflect(FieldBuilder<SkinAssetData>& f) {
  f.Field("skinDataModels", &SkinAssetData::skinDataModels);
}

namespace {
bool Contains(const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); }

// Stored text goes into the log; an edited store may hold anything, so keep it short.
std::string Quote(std::string_view text) {
  constexpr size_t kMax = 40;
  return "\"" + std::string(text.substr(0, kMax)) + (text.size() > kMax ? "...\"" : "\"");
}
}  // namespace

// The whole text must be one number inside the table: "12a" fails because parsing stops before the
// end, "-1" fails the range test. The id may be overwritten even when the result is false, so use
// it only on true.
bool SkinAssetData::IsSkinId(std::string_view text, int& id) const {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, id);
  return !text.empty() && ec == std::errc() && ptr == end && id >= 0 && id < TableSize();
}

void SkinAssetData::InitListSkinPlayerFromKesmar() {
  listIDSkinPlayer.clear();
  const std::string stored = PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer);
  int skipped = 0;
  std::string_view firstSkipped;
  // Split on "_" keeping empty parts, so "0__1" has one bad part between its ids.
  std::string_view rest = stored;
  // With a table of at least two skins, "0__1" gives the parts "0", "" and "1": the list becomes
  // 0, 1 and one part is counted as skipped. An empty store also yields one empty part, and so a
  // warning.
  while (true) {
    size_t cut = rest.find('_');
    std::string_view part = rest.substr(0, cut);
    if (int id; IsSkinId(part, id)) {
      listIDSkinPlayer.push_back(id);
    } else if (skipped++ == 0) {
      firstSkipped = part;
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (skipped > 0)
    Log::Warning("stored \"{}\" {} holds {} part(s) that are not skin ids of the table (first: {}); they are skipped",
                 KesmarsType::IDSkinCharacterOfPlayer, Quote(stored), skipped, Quote(firstSkipped));
}

// Store and list change together, so a new skin counts as owned without reading the store again:
// "0_1" plus 5 becomes "0_1_5".
void SkinAssetData::AddNewSkinIdIntoKesmar(int newId) {
  // The stored text is extended, not rebuilt from the list: ids the table does not know
  // (yet) stay owned in the store.
  std::string stored = PlayerPrefs::GetString(KesmarsType::IDSkinCharacterOfPlayer, "");
  stored = stored.empty() ? std::to_string(newId) : stored + "_" + std::to_string(newId);
  listIDSkinPlayer.push_back(newId);
  PlayerPrefs::SetString(KesmarsType::IDSkinCharacterOfPlayer, stored);
}

// With four skins and 0 and 1 owned, the result is 2 and 3.
std::vector<int> SkinAssetData::GetListIDSkinNotOwned() const {
  std::vector<int> out;
  for (int i = 0; i < TableSize(); ++i)
    if (!Contains(listIDSkinPlayer, i)) out.push_back(i);
  return out;
}

const SkinData* SkinAssetData::GetSkinDataWithID(int idSkin) const {
  for (const SkinData& s : skinDataModels.listSkinData)
    if (s.idSkin == idSkin) return &s;
  return nullptr;
}

// Null comes back for an empty table, or when the row itself has no model.
GameObject* SkinAssetData::GetObjectSkinCharacterByIDSkin(int iDSkin) const {
  if (TableSize() == 0) {
    Log::Error("skin table {} is empty: there is no skin model to show", Name());
    return nullptr;
  }
  if (iDSkin < 0 || iDSkin >= TableSize()) {
    Log::Warning("skin {} is not in the skin table {}; skin 0 is shown instead", iDSkin, Name());
    iDSkin = 0;
  }
  return skinDataModels.listSkinData[static_cast<size_t>(iDSkin)].skinModel.Get();
}

GameObject* SkinAssetData::GetRandomSkinCharacterForBotInGamePlay() {
  if (TableSize() == 0) {
    Log::Error("skin table {} is empty: there is no skin model for a bot", Name());
    return nullptr;
  }
  int position = Random::Range(0, TableSize());
  // The cap ends the search even when every skin is owned or already used. After 30 failed tests
  // the last draw is taken untested and unrecorded, so a bot may then repeat a skin.
  for (int tries = 0; tries < 30; ++tries) {
    if (!Contains(listIDSkinPlayer, position) && !Contains(listIDSkinUsedInGamePlay, position)) {
      listIDSkinUsedInGamePlay.push_back(position);
      break;
    }
    position = Random::Range(0, TableSize());
  }
  return skinDataModels.listSkinData[static_cast<size_t>(position)].skinModel.Get();
}

// Returns -1 when every skin is owned, so callers must test for it before using the id.
int SkinAssetData::GetRandomIDSkinNotOwned() const {
  std::vector<int> notOwned = GetListIDSkinNotOwned();
  if (notOwned.empty()) return -1;
  return notOwned[static_cast<size_t>(Random::Range(0, static_cast<int>(notOwned.size())))];
}

int SkinAssetData::ReadIDSkinPlayerInUse() const {
  const std::string& key = KesmarsType::IDSkinPlayerInUse;
  // INT_MIN is outside every table, so it also stands for "not an integer" here.
  int id = PlayerPrefs::GetInt(key, INT_MIN);
  // An absent key is normal and gives skin 0 without a warning; a key that is present but
  // unreadable goes on to the warning below.
  if (id == INT_MIN && !PlayerPrefs::HasKey(key)) return 0;
  if (id < 0 || id >= TableSize()) {
    if (id == INT_MIN)
      Log::Warning("stored \"{}\" is not a whole number; skin 0 is used", key);
    else
      Log::Warning("stored \"{}\" = {} is not in the skin table; skin 0 is used", key, id);
    return 0;
  }
  return id;
}

void SkinAssetData::Validate(std::vector<std::string>& problems) const {
  const auto& skins = skinDataModels.listSkinData;
  if (skins.empty()) problems.push_back("the skin table is empty");
  std::set<int> seen, repeated;
  // The second set limits the report to one per id: for 5, 5, 5 the first fills seen, the second
  // is reported, the third is silent.
  for (const SkinData& s : skins)
    if (!seen.insert(s.idSkin).second && repeated.insert(s.idSkin).second)
      problems.push_back("skin id " + std::to_string(s.idSkin) + " appears more than once");
}

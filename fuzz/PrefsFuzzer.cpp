// The preference store's value reads: a store file of any bytes, or a well-formed store
// whose rows hold any kind, key and value, opens (or is moved aside) and every read of
// the game's keys gives a value, as do the game's own readers of stored skin ids.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include "FuzzSupport.h"
#include "_InGame/Scripts/DBModel/KesmarsType.h"
#include "_InGame/Scripts/DBModel/UserDataModel.h"
#include "_InGame/Scripts/DataAssets/SkinAssetData.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {
// Holds addresses and not copies, so building the table does not read the strings, whatever the
// order in which static objects are initialised.
const std::string* const kKeys[] = {&KesmarsType::CurrentLevelGamePlay,
                                    &KesmarsType::Gold,
                                    &KesmarsType::IDSkinCharacterOfPlayer,
                                    &KesmarsType::InitDataUser,
                                    &KesmarsType::IDSkinPlayerInUse,
                                    &KesmarsType::CountNumberWatchAdsToSpin,
                                    &KesmarsType::NameUser,
                                    &KesmarsType::BuffType,
                                    &KesmarsType::RateUs};

void WriteRows(const std::filesystem::path& file, FuzzedDataProvider& in) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  // The value column has no declared type, so SQLite keeps each value in the type it was bound
  // with.
  sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  // The same key can be drawn twice; OR REPLACE lets the later row win where a plain insert would
  // fail on the primary key.
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3);", -1, &insert, nullptr);
  for (int n = in.ConsumeIntegralInRange(0, 12); n > 0 && in.remaining_bytes() > 0; --n) {
    std::string key = in.ConsumeBool() ? *in.PickValueInArray(kKeys) : in.ConsumeRandomLengthString(16);
    sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Chosen independently of the value's type below, so a row can claim one kind and hold
    // another, or claim a negative one.
    sqlite3_bind_int64(insert, 2, in.ConsumeIntegralInRange<int64_t>(-2, 4));
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0:
        sqlite3_bind_int64(insert, 3, in.ConsumeIntegral<int64_t>());
        break;
      case 1:
        sqlite3_bind_double(insert, 3, in.ConsumeFloatingPoint<double>());
        break;
      case 2: {
        std::string text = in.ConsumeRandomLengthString(64);
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because text is gone
        // before sqlite3_step runs. The explicit size lets embedded zero bytes through.
        sqlite3_bind_text(insert, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      case 3: {
        std::string blob = in.ConsumeRandomLengthString(64);
        sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        break;
      }
      default:
        sqlite3_bind_null(insert, 3);
    }
    sqlite3_step(insert);
    // A statement must be reset before it can be bound again. Old bindings survive a reset, but
    // every pass sets all three.
    sqlite3_reset(insert);
  }
  // Finalized first, since sqlite3_close refuses to close a connection that still has a statement.
  sqlite3_finalize(insert);
  sqlite3_close(db);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Host();
  Log::ClearCaptured();
  // Loaded once and kept across inputs; it needs the asset database, so Host() has to run before
  // it.
  static auto* skins = AssetDatabase::Current()->Load<SkinAssetData>("data/SkinAssetData");
  const std::filesystem::path dir = fuzz::ScratchDir() / "store";
  // Emptied for each input, so no store or file left beside it carries over, and WriteRows can
  // create its table.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool())
    fuzz::Write(dir / "prefs.db", in.ConsumeRemainingBytesAsString());
  else
    WriteRows(dir / "prefs.db", in);
  {
    PrefsModule store(dir / "prefs.db");
    for (const std::string* key : kKeys) {
      PlayerPrefs::GetInt(*key, -1);
      PlayerPrefs::GetFloat(*key, -1);
      PlayerPrefs::GetString(*key, "none");
    }
    if (skins) {
      skins->InitListSkinPlayerFromKesmar();
      skins->ReadIDSkinPlayerInUse();
      skins->GetListIDSkinNotOwned();
    }
    // Anything but the exact text "true" counts as not yet initialised, a missing row included.
    if (PlayerPrefs::GetString(KesmarsType::InitDataUser, "false") != "true") UserDataModel().InitDataUser();
  }
  return 0;
}

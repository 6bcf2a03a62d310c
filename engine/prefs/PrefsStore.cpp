#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/core/Log.h"

namespace engine {

namespace {
enum Kind { kInt = 0, kFloat = 1, kString = 2 };
}

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
  if (Open() && LoadAll()) return;
  Log::Error("preference store {} is unreadable or corrupt; it was moved aside and the game starts with an empty store",
             file_.string());
  Close();
  MoveAside();
  values_.clear();
  if (!Open()) Log::Error("preference store {} cannot be created; preferences will not be kept", file_.string());
}

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Exec(const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    Log::Error("preference store: {} ({})", err ? err : sqlite3_errstr(rc), sql);
    sqlite3_free(err);
    return false;
  }
  return true;
}

bool PrefsStore::Open() {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: a committed write survives the process being killed.
  if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") ||
      !Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);")) {
    Close();
    return false;
  }
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                         -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr) != SQLITE_OK) {
    Close();
    return false;
  }
  return true;
}

bool PrefsStore::LoadAll() {
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return false;
  sqlite3_stmt* all = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs;", -1, &all, nullptr) != SQLITE_OK) return false;
  int rc;
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(all, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    switch (sqlite3_column_int(all, 1)) {
      case kInt:
        values_[key] = sqlite3_column_int(all, 2);
        break;
      case kFloat:
        values_[key] = static_cast<float>(sqlite3_column_double(all, 2));
        break;
      default: {
        const unsigned char* v = sqlite3_column_text(all, 2);
        values_[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
      }
    }
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE;
}

void PrefsStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

void PrefsStore::MoveAside() {
  auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::error_code ec;
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + std::to_string(stamp);
  std::filesystem::rename(file_, aside, ec);
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file_;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    std::filesystem::rename(side, sideAside, ec);
  }
  if (!ec) Log::Error("corrupt preference store kept as {}", aside.string());
}

const PrefsStore::Value* PrefsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::Set(const std::string& key, Value value) {
  values_[key] = value;
  if (!upsert_) return;
  sqlite3_reset(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_step(upsert_) != SQLITE_DONE)
    Log::Error("preference store: writing \"{}\" failed: {}", key, sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
}

void PrefsStore::Delete(const std::string& key) {
  values_.erase(key);
  if (!remove_) return;
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(remove_) != SQLITE_DONE)
    Log::Error("preference store: deleting \"{}\" failed: {}", key, sqlite3_errmsg(db_));
  sqlite3_reset(remove_);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  if (db_) Exec("DELETE FROM prefs;");
}

}  // namespace engine

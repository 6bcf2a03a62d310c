/*
 * Keeps every preference in a map that answers all reads, and mirrors each change into an SQLite
 * table. The constructor opens the file, checks it and loads its rows; a corrupt file is renamed
 * and a new one created, while one that cannot be written is at best read through a separate
 * read-only connection. After a failed open the database handle and both prepared statements stay
 * null, which is how the write methods know to change memory only. Set, Delete and DeleteAll
 * change the map first and the file second, so reads stay right for this run even when the file
 * write fails. Batches wrap such writes in one transaction, opened by the outermost BeginBatch and
 * committed by its matching EndBatch.
 */
#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

namespace {
// These numbers are stored in the kind column, so renumbering them would misread the rows of
// existing stores.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

// The mask drops SQLite's extended code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, plain
// SQLITE_BUSY.
bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool IsCorrupt(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// Another process holding the store (a second start, its first-run step) makes SQLite
// answer "busy", at times without waiting on its own (switching the journal mode). That
// is waited out here, up to a bound; a store still busy after it is left alone.
template <class F>
int Retrying(F&& attempt) {
  // The bound is checked only between attempts. An attempt may itself wait for the connection's 2
  // second busy timeout, so the whole call can run somewhat past 10 seconds.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int rc;
  // The attempt comes before the clock test, so it runs at least once, and any result other than
  // busy ends the loop at once.
  while (IsBusy(rc = attempt()) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return rc;
}

// The connection holds the text of its latest error only, so this must be called before another
// call on it and before it is closed.
std::string Message(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

// "file:" addresses take the path percent-escaped where it would read as part of the address.
std::string FileUri(const std::filesystem::path& file, const char* query) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(file).string()) {
    // With the query mode=ro, /data/a#1 becomes file:/data/a%231?mode=ro; left bare, the # would
    // end the path early.
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri + "?" + query;
}
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  const std::filesystem::path dir = file_.parent_path();
  if (!dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The error of create_directories is not looked at, because this test settles the matter for a
    // folder that already existed and for one just made.
    if (!std::filesystem::is_directory(dir, ec)) {
      unwritableReason_ = "the data folder " + dir.string() + " is not a folder";
      Log::Error("preference store {}: {}; nothing was moved, and preferences are kept for this run only",
                 file_.string(), unwritableReason_);
      return;
    }
  }
  std::string why;
  OpenResult opened = Open(why);
  if (opened == OpenResult::Ok) return;
  // Loading may have stopped partway, so rows read before the failure are dropped.
  values_.clear();
  if (opened == OpenResult::Corrupt) {
    // The rename relies on Open having closed its connection, which it does on each path that
    // fails.
    std::filesystem::path aside = MoveAside();
    if (aside.empty()) {
      unwritableReason_ = "it is corrupt (" + why + ") and cannot be moved aside";
      Log::Error(
          "preference store {} is unreadable or corrupt ({}) and cannot be moved aside; preferences are kept "
          "for this run only",
          file_.string(), why);
      return;
    }
    Log::Error(
        "preference store {} is unreadable or corrupt ({}); it was moved aside as {} and the game starts with "
        "an empty store",
        file_.string(), why, aside.string());
    // With the old file gone, this creates a fresh one. Open overwrites the reason, so the message
    // about the corrupt file has to be logged first.
    if (Open(why) == OpenResult::Ok) return;
    values_.clear();
    unwritableReason_ = why;
    Log::Error("preference store {} cannot be created ({}); preferences are kept for this run only", file_.string(),
               why);
    return;
  }
  // Healthy as far as anyone can tell, but not writable here (or still busy): never moved.
  unwritableReason_ = why;
  std::string readWhy;
  // Even when this succeeds db_ stays null: the values are readable, IsOpen is false and writes
  // stay in memory.
  if (OpenReadOnly(readWhy))
    Log::Error(
        "preference store {} cannot be written ({}); its values are read, nothing was moved, and changes are "
        "kept for this run only",
        file_.string(), why);
  else
    Log::Error(
        "preference store {} cannot be opened ({}); nothing was moved, and preferences are kept for this run "
        "only",
        file_.string(), why);
}

PrefsStore::~PrefsStore() {
  // Closing with a transaction open would roll it back, so a batch that never reached its EndBatch
  // is committed here.
  if (batchOpen_) Exec("COMMIT;");
  Close();
}

// A caller that passes why gets the error text and nothing is logged; without it the failure goes
// to WriteFailed.
bool PrefsStore::Exec(const char* sql, std::string* why) {
  int rc = Retrying([&] { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); });
  if (rc == SQLITE_OK) return true;
  std::string message = Message(db_, rc);
  if (why)
    *why = message;
  else
    WriteFailed(std::string("\"") + sql + "\"", message);
  return false;
}

PrefsStore::OpenResult PrefsStore::Open(std::string& why) {
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The message is taken before Close, as it belongs to the connection. SQLite usually hands out a
  // handle even when opening fails, so that case needs the Close too.
  auto fail = [&](int code) {
    if (why.empty()) why = Message(db_, code);
    Close();
    return IsCorrupt(code) ? OpenResult::Corrupt : OpenResult::Unwritable;
  };
  why.clear();
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, 2000);
  // WAL with NORMAL sync: a committed write survives the process being killed.
  for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
                          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                          "value);"}) {
    rc = Retrying([&] { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); });
    if (rc != SQLITE_OK) return fail(rc);
  }
  // LoadAll fills in the reason itself, so its failure is passed on without going through fail.
  OpenResult loaded = LoadAll(db_, why);
  if (loaded != OpenResult::Ok) {
    Close();
    return loaded;
  }
  // Prepared once and reused by each Set. The conflict clause makes one statement serve new and
  // existing keys, and replaces the kind along with the value when a key changes type.
  rc = sqlite3_prepare_v2(db_,
                          "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;",
                          -1, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1;", -1, &remove_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::Ok;
}

// Takes the connection as a parameter because OpenReadOnly loads through one that never becomes
// db_. On failure values_ may hold part of the rows, and the caller has to clear it.
PrefsStore::OpenResult PrefsStore::LoadAll(sqlite3* db, std::string& why) {
  auto result = [&](int rc) {
    why = Message(db, rc);
    return IsCorrupt(rc) ? OpenResult::Corrupt : OpenResult::Unwritable;
  };
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
  if (rc != SQLITE_OK) return result(rc);
  rc = Retrying([&] { return sqlite3_step(check); });
  // A healthy database gives a single row reading "ok"; otherwise the first row describes a
  // problem. The text is copied because finalizing the statement frees it.
  std::string verdict = rc == SQLITE_ROW && sqlite3_column_text(check, 0)
                            ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0))
                            : "";
  sqlite3_finalize(check);
  if (rc != SQLITE_ROW) return result(rc);
  if (verdict != "ok") {
    why = "integrity check: " + verdict.substr(0, 200);
    return OpenResult::Corrupt;
  }
  sqlite3_stmt* all = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs;", -1, &all, nullptr);
  if (rc != SQLITE_OK) return result(rc);
  while ((rc = Retrying([&] { return sqlite3_step(all); })) == SQLITE_ROW) {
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
      // Any kind other than int or float is read as text, and a null value becomes an empty
      // string.
      default: {
        const unsigned char* v = sqlite3_column_text(all, 2);
        values_[key] = std::string(v ? reinterpret_cast<const char*>(v) : "");
      }
    }
  }
  sqlite3_finalize(all);
  return rc == SQLITE_DONE ? OpenResult::Ok : result(rc);
}

bool PrefsStore::OpenReadOnly(std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) {
    why = "no store file";
    return false;
  }
  // Read-only first; a store in write-ahead mode in a folder that cannot hold its side
  // files can only be read as immutable (nobody else can be writing it there either).
  for (const char* query : {"mode=ro", "immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FileUri(file_, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 2000);
      if (LoadAll(db, why) == OpenResult::Ok) {
        sqlite3_close(db);
        return true;
      }
      // Rows from a load that failed partway must not mix with those of the next attempt.
      values_.clear();
    } else {
      why = Message(db, rc);
    }
    sqlite3_close(db);
  }
  return false;
}

void PrefsStore::Close() {
  // Statements go first, since sqlite3_close refuses to close a connection that still has some.
  // Finalizing null does nothing, so Close also works after an Open that stopped early.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::filesystem::path PrefsStore::MoveAside() {
  auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  std::error_code ec;
  std::filesystem::path aside = file_;
  aside += ".corrupt-" + std::to_string(stamp);
  // The main file goes first: if it cannot be moved, the empty path tells the caller so and the
  // side files stay with it.
  std::filesystem::rename(file_, aside, ec);
  if (ec) return {};
  // The write-ahead log may hold commits the main file lacks, and SQLite finds it by name. With a
  // stamp of 100, p.db becomes p.db.corrupt-100 and p.db-wal becomes p.db.corrupt-100-wal. A side
  // file that does not exist is no error.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path side = file_;
    side += suffix;
    std::filesystem::path sideAside = aside;
    sideAside += suffix;
    std::error_code sideEc;
    std::filesystem::rename(side, sideAside, sideEc);
  }
  return aside;
}

void PrefsStore::WriteFailed(const std::string& what, const std::string& why) {
  // The flag is never cleared, so one failure silences the later ones, whatever their key or
  // cause.
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  Log::Error("preference store {}: writing {} failed ({}); changes are kept for this run only", file_.string(), what,
             why);
}

// The pointer leads into the map: a later Set of the key changes what it points to, and deleting
// the key ends its life.
const PrefsStore::Value* PrefsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void PrefsStore::Set(const std::string& key, Value value) {
  values_[key] = value;
  if (!upsert_) return WriteFailed("\"" + key + "\"", unwritableReason_);
  // SQLite refuses to bind to a statement that has been stepped and not reset.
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
  int rc = Retrying([&] {
    // A step that failed needs a reset before the next try. Resetting keeps the bindings, so each
    // try writes the same row.
    sqlite3_reset(upsert_);
    return sqlite3_step(upsert_);
  });
  if (rc != SQLITE_DONE) WriteFailed("\"" + key + "\"", Message(db_, rc));
  sqlite3_reset(upsert_);
}

void PrefsStore::Delete(const std::string& key) {
  values_.erase(key);
  if (!remove_) return WriteFailed("the removal of \"" + key + "\"", unwritableReason_);
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  int rc = Retrying([&] {
    sqlite3_reset(remove_);
    return sqlite3_step(remove_);
  });
  if (rc != SQLITE_DONE) WriteFailed("the removal of \"" + key + "\"", Message(db_, rc));
  sqlite3_reset(remove_);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  if (!db_) return WriteFailed("the removal of every key", unwritableReason_);
  Exec("DELETE FROM prefs;");
}

// The depth is counted even when no transaction could be started, so the EndBatch calls still pair
// up. Two nested batches take it through 1, 2, 1, 0, with BEGIN at the first step and COMMIT at
// the last.
void PrefsStore::BeginBatch() {
  // IMMEDIATE takes the write lock now, so a second process's batch waits for this one
  // whole instead of failing halfway. When it cannot be had, writes go on one by one.
  if (batchDepth_++ == 0 && db_) batchOpen_ = Exec("BEGIN IMMEDIATE;");
}

void PrefsStore::EndBatch() {
  // An EndBatch without a matching begin is ignored, and inner ends only lower the depth.
  if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchOpen_) return;
  batchOpen_ = false;
  // Without the rollback a failed commit could leave the transaction open, and later writes would
  // fall into it. The map keeps the batch's values either way.
  if (!Exec("COMMIT;")) Exec("ROLLBACK;");
}

}  // namespace engine

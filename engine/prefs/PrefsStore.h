// SQLite file behind PlayerPrefs, with an in-memory copy for reads.
//
// Two processes may open one store at once (a second start while the first runs): a busy
// store is waited for and retried, never taken for a broken one. Only a file that SQLite
// reports as not a database or as corrupt, or that fails its integrity check, is moved
// aside. A store that cannot be written (a read-only folder, a data folder that is a
// file) is read when it can be, and the game goes on with its values in memory; the first
// write that cannot be kept is reported.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsStore {
 public:
  using Value = std::variant<int, float, std::string>;

  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  const Value* Find(const std::string& key) const;
  void Set(const std::string& key, Value value);
  void Delete(const std::string& key);
  void DeleteAll();
  // Writes between these reach the file together or not at all; they nest.
  void BeginBatch();
  void EndBatch();
  // True when writes reach the file.
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

 private:
  enum class OpenResult { Ok, Corrupt, Unwritable };
  OpenResult Open(std::string& why);
  OpenResult LoadAll(sqlite3* db, std::string& why);
  bool OpenReadOnly(std::string& why);
  void Close();
  std::filesystem::path MoveAside();
  bool Exec(const char* sql, std::string* why = nullptr);
  void WriteFailed(const std::string& what, const std::string& why);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  int batchDepth_ = 0;
  bool batchOpen_ = false;  // a transaction of the outermost batch is open
  bool writeFailureReported_ = false;
  std::string unwritableReason_;  // why writes do not reach the file; empty while they do
};

}  // namespace engine

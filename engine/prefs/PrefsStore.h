// SQLite file behind PlayerPrefs, with an in-memory copy for reads.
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
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

 private:
  bool Open();
  bool LoadAll();
  void Close();
  void MoveAside();
  bool Exec(const char* sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::unordered_map<std::string, Value> values_;
};

}  // namespace engine

// The player's preference store: typed key-value pairs on SQLite in the data folder.
// Every write is committed before the call returns, so nothing acknowledged is lost if
// the process is killed afterwards. A corrupt or unreadable store file is moved aside
// with an error in the log, and the game goes on with an empty store.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Module.h"

namespace engine {

class PrefsStore;

class PlayerPrefs {
 public:
  // Missing keys (or keys holding another type) read as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes are already durable; Save is kept for callers that ask for it.
  static void Save();
};

// Groups the writes made during its life: they reach the store together or not at all,
// and another process's group waits for this one (the first-run defaults are one).
class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  PrefsStore* store_;
};

// The module that owns the open store for the life of the runtime.
class PrefsModule : public Module {
 public:
  explicit PrefsModule(const std::filesystem::path& file);
  ~PrefsModule() override;
  const char* Name() const override { return "prefs"; }
  PrefsStore& Store() { return *store_; }

 private:
  std::unique_ptr<PrefsStore> store_;
};

}  // namespace engine

/*
 * Serves the static preference calls from one shared store, which is reachable while the
 * PrefsModule that set it lives. With no store open, reads give the default and writes are
 * dropped, each with a logged error.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {

namespace {
PrefsStore* gStore = nullptr;

PrefsStore* Store() {
  if (!gStore) Log::Error("PlayerPrefs used with no preference store open");
  return gStore;
}

// The stored type must match exactly: a key holding the int 3 gives GetFloat its default, not 3.0.
template <class T>
T Get(const std::string& key, const T& def) {
  PrefsStore* s = Store();
  const PrefsStore::Value* v = s ? s->Find(key) : nullptr;
  if (!v) return def;
  const T* t = std::get_if<T>(v);
  return t ? *t : def;
}
}  // namespace

PrefsModule::PrefsModule(const std::filesystem::path& file) : store_(std::make_unique<PrefsStore>(file)) {
  gStore = store_.get();
}

PrefsModule::~PrefsModule() {
  // A newer module may have replaced the pointer, which must then stay.
  if (gStore == store_.get()) gStore = nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int def) { return Get<int>(key, def); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return Get<float>(key, def); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  return Get<std::string>(key, def);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (PrefsStore* s = Store()) s->Set(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (PrefsStore* s = Store()) s->Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (PrefsStore* s = Store()) s->Set(key, value);
}
bool PlayerPrefs::HasKey(const std::string& key) {
  PrefsStore* s = Store();
  // True for a value of whatever type, so GetInt may still return its default.
  return s && s->Find(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PrefsStore* s = Store()) s->Delete(key);
}
void PlayerPrefs::DeleteAll() {
  if (PrefsStore* s = Store()) s->DeleteAll();
}
void PlayerPrefs::Save() {}

PrefsBatch::PrefsBatch() : store_(Store()) {
  if (store_) store_->BeginBatch();
}
PrefsBatch::~PrefsBatch() {
  // If the module went first, store_ dangles; it is then only compared, not used.
  if (store_ && store_ == gStore) store_->EndBatch();
}

}  // namespace engine

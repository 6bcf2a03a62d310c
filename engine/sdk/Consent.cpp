/*
 * Keeps the player's consent status and answer in memory, reads them from a JSON file at
 * construction and writes them back after a successful update or a dialog answer. The static calls
 * reach the one instance through State(), which is null when no SDK module runs. Update settles
 * the status; the form calls then read it to decide whether Ask may open the dialog. Results go
 * out through SdkModule::Post, so a caller's callback runs later on the main loop and not inside
 * the call.
 */
#include "engine/sdk/Consent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/TextFile.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SdkModule.h"
#include "engine/sdk/WallClock.h"

namespace engine {

namespace {
const SettingsDeclaration kSettings{{"consent.required", SettingType::Bool},
                                    {"consent.underAgeOfConsent", SettingType::Bool},
                                    {"consent.latencySeconds", SettingType::Number},
                                    {"consent.updateError", SettingType::String},
                                    {"consent.formError", SettingType::String}};

constexpr int kConsentErrorInternal = 0;
constexpr int kConsentErrorNetwork = 2;
constexpr int kConsentErrorUnavailable = 3;

const ConsentDialog kDialog{"Your privacy",
                            "Frostlane is free because of ads. May our ad partner use data about this device to "
                            "choose the ads you see? You can change your answer in the settings.",
                            "Accept", "Decline"};

// Compares with the names that ConsentStatusName gives, which are also the ones Save writes, so
// both directions share one table. The match is case-sensitive.
std::optional<ConsentStatus> StatusFromName(const std::string& name) {
  for (auto s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
    if (name == ConsentStatusName(s)) return s;
  return std::nullopt;
}

// An empty message means that no failure is forced. The setting is read at each call, so a change
// applies to the next request.
std::optional<ConsentError> SettingError(const char* key, int code) {
  std::string message = Settings::GetString(key);
  if (message.empty()) return std::nullopt;
  return ConsentError{code, message};
}
}  // namespace

const char* ConsentStatusName(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown:
      return "Unknown";
    case ConsentStatus::NotRequired:
      return "NotRequired";
    case ConsentStatus::Required:
      return "Required";
    case ConsentStatus::Obtained:
      return "Obtained";
  }
  // Reached only by a value outside the enum, since the switch returns for each named status.
  return "?";
}

Consent::Consent(std::filesystem::path file)
    : file_(std::move(file)), latency_(Settings::GetNumber("consent.latencySeconds", 0.2)) {
  Load();
}

Consent* Consent::State() {
  SdkModule* sdk = SdkModule::Require("consent");
  return sdk ? &sdk->GetConsent() : nullptr;
}

void Consent::Load() {
  std::optional<std::string> text = ReadTextFile(file_);
  if (!text) return;  // never asked
  // A parse error, a missing or mistyped field and the unknown status thrown below all end in the
  // one handler.
  try {
    auto j = nlohmann::json::parse(*text);
    auto status = StatusFromName(j.at("status").get<std::string>());
    if (!status) throw std::runtime_error("unknown status \"" + j.at("status").get<std::string>() + "\"");
    status_ = *status;
    // Any string other than "accepted" counts as declined; without a string the decision stays
    // empty, meaning no answer was given.
    if (j.contains("decision") && j["decision"].is_string()) decision_ = j["decision"] == "accepted";
    underAge_ = j.value("underAgeOfConsent", false);
  } catch (const std::exception& e) {
    Log::Error("consent: {} cannot be read ({}); the player will be asked again", file_.string(), e.what());
    // Fields may already be set when a later one throws:
    // {"status":"Obtained","decision":"accepted","underAgeOfConsent":"yes"} fails only at the last
    // field. Both are cleared so that half a file is not taken as an answer.
    status_ = ConsentStatus::Unknown;
    decision_.reset();
  }
}

void Consent::Save() const {
  // Load does not read "updated" back; it only tells when the file was written.
  nlohmann::ordered_json j = {{"status", ConsentStatusName(status_)},
                              {"underAgeOfConsent", underAge_},
                              {"updated", WallClock::ToIso8601(WallClock::UtcNow())}};
  if (decision_) j["decision"] = *decision_ ? "accepted" : "declined";
  // Written whole: on a full disk the stored answer stays as it was, and the player is
  // not asked again at the next launch for want of it.
  std::string error;
  if (WriteTextFileWhole(file_, j.dump(2) + "\n", error)) {
    warnedWrite_ = false;
    return;
  }
  // Once until a write succeeds again: every consent update would otherwise repeat it.
  if (!warnedWrite_)
    Log::Error("consent: the answer cannot be stored ({}); it holds for this run only, and {} keeps the last one",
               error, file_.string());
  warnedWrite_ = true;
}

void Consent::Answer(ConsentCallback done, std::optional<ConsentError> error, bool delayed) {
  // Callers get here through State(), so a module is running. Even with `delayed` false the
  // callback is posted with a delay of 0 and does not run inside this call.
  SdkModule::Current()->Post(
      [done = std::move(done), error] {
        if (done) done(error);
      },
      delayed ? latency_ : 0);
}

void Consent::Update(const ConsentParams& params, ConsentCallback done) {
  Consent* c = State();
  if (!c) return;
  SdkModule::Current()->Post(
      [c, params, done = std::move(done)] {
        // Leaves before any field changes, so a failed update touches neither the status nor the
        // file.
        if (auto error = SettingError("consent.updateError", kConsentErrorNetwork)) {
          if (done) done(error);
          return;
        }
        c->underAge_ = params.underAgeOfConsent;
        // Under age comes before a stored answer, but decision_ is kept: after "accepted", an
        // under-age update gives NotRequired, and a later update without the flag, where consent
        // is required, gives Obtained without asking again.
        if (params.underAgeOfConsent || !Settings::GetBool("consent.required", true))
          c->status_ = ConsentStatus::NotRequired;
        else
          c->status_ = c->decision_ ? ConsentStatus::Obtained : ConsentStatus::Required;
        c->Save();
        if (done) done(std::nullopt);
      },
      c->latency_);
}

ConsentStatus Consent::Status() {
  Consent* c = State();
  return c ? c->status_ : ConsentStatus::Unknown;
}

bool Consent::CanRequestAds() {
  ConsentStatus s = Status();
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

bool Consent::IsFormAvailable() {
  ConsentStatus s = Status();
  return s == ConsentStatus::Required || s == ConsentStatus::Obtained;
}

bool Consent::PrivacyOptionsRequired() { return IsFormAvailable(); }

std::optional<bool> Consent::Decision() {
  Consent* c = State();
  return c ? c->decision_ : std::nullopt;
}

void Consent::Ask(ConsentCallback done) {
  // One dialog at a time: asking_ stays set until the player answers, and a second request in
  // between gets an error.
  if (asking_) return Answer(std::move(done), ConsentError{kConsentErrorInternal, "A consent form is already shown."});
  asking_ = true;
  // The dialog's callback holds a plain `this`, so this object must outlive the open dialog.
  SdkModule::Current()->GetPresenter().ShowConsentDialog(kDialog, [this, done](bool accepted) {
    // Cleared before the result is posted, so the caller's callback can open the form again.
    asking_ = false;
    decision_ = accepted;
    status_ = ConsentStatus::Obtained;
    Save();
    Log::Info("consent: the player {}", accepted ? "accepted" : "declined");
    Answer(done, std::nullopt, false);
  });
}

void Consent::LoadAndShowFormIfRequired(ConsentCallback done) {
  Consent* c = State();
  if (!c) return;
  SdkModule::Current()->Post(
      [c, done = std::move(done)]() mutable {
        // Read after the delay, so an update that finishes meanwhile counts. Unknown also ends
        // here without an error, so Update has to settle the status before this call can show a
        // form.
        if (c->status_ != ConsentStatus::Required) {
          if (done) done(std::nullopt);
          return;
        }
        if (auto error = SettingError("consent.formError", kConsentErrorUnavailable)) {
          if (done) done(error);
          return;
        }
        c->Ask(std::move(done));
      },
      c->latency_);
}

void Consent::LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) {
  Consent* c = State();
  if (!c) return;
  SdkModule::Current()->Post(
      [done = std::move(done)] {
        if (!done) return;
        if (auto error = SettingError("consent.formError", kConsentErrorUnavailable)) return done(nullptr, error);
        if (!IsFormAvailable())
          return done(nullptr, ConsentError{kConsentErrorUnavailable, "No consent form is available for this player."});
        // The constructor is private to ConsentForm and its friend Consent, so std::make_shared
        // could not call it. The form holds no data; Show goes straight to Ask without checking
        // the status again.
        done(std::shared_ptr<ConsentForm>(new ConsentForm()), std::nullopt);
      },
      c->latency_);
}

void ConsentForm::Show(ConsentCallback done) {
  if (Consent* c = Consent::State()) c->Ask(std::move(done));
}

void Consent::ShowPrivacyOptionsForm(ConsentCallback done) {
  Consent* c = State();
  if (!c) return;
  // Required and Obtained both pass, so the dialog opens for a first answer as well as for a
  // change. Unlike the refusal, it opens without the latency.
  if (!PrivacyOptionsRequired())
    return c->Answer(std::move(done),
                     ConsentError{kConsentErrorUnavailable, "Privacy options are not required for this player."});
  c->Ask(std::move(done));
}

void Consent::Reset() {
  Consent* c = State();
  if (!c) return;
  c->status_ = ConsentStatus::Unknown;
  c->decision_.reset();
  std::error_code ec;
  // The overload with an error code does not throw on a file system error, and a file that does
  // not exist is no error at all.
  std::filesystem::remove(c->file_, ec);
}

}  // namespace engine

// The consent stand-in: whether this player must be asked before ads, the consent form
// (a dialog with accept and decline) and the privacy options. The status and the answer
// are kept in the data folder, so a later launch knows at once whether ads may be
// requested. Answers arrive on the main loop after "consent.latencySeconds".
//
// Settings: "consent.required" (consent law applies to this player; default true),
// "consent.underAgeOfConsent" (the request parameter the game passes), and for tests and
// the command line "consent.updateError" / "consent.formError" (when set, every update /
// form load fails with that message).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status);

struct ConsentParams {
  bool underAgeOfConsent = false;
};

struct ConsentError {
  int code = 0;
  std::string message;
};

using ConsentCallback = std::function<void(std::optional<ConsentError>)>;

class ConsentForm;

class Consent {
 public:
  // Works out whether consent applies: a player under the age of consent, or where the
  // law does not apply, needs none; otherwise a stored answer makes it Obtained, and no
  // answer Required. A failed update leaves the status as it was.
  static void Update(const ConsentParams& params, ConsentCallback done);
  static ConsentStatus Status();
  // Obtained or NotRequired: ads may be requested (whichever answer the player gave).
  static bool CanRequestAds();
  static bool IsFormAvailable();
  static bool PrivacyOptionsRequired();
  // The player's answer (true: accepted), when one was given.
  static std::optional<bool> Decision();

  // Shows the consent form when the status is Required; answers at once otherwise.
  static void LoadAndShowFormIfRequired(ConsentCallback done);
  static void LoadForm(std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done);
  // Lets the player change the answer; an error where consent does not apply.
  static void ShowPrivacyOptionsForm(ConsentCallback done);
  // Forgets the status and the answer, here and in the data folder.
  static void Reset();

  explicit Consent(std::filesystem::path file);

 private:
  friend class ConsentForm;
  static Consent* State();
  // Shows the dialog and stores the answer; `done` runs on the main loop.
  void Ask(ConsentCallback done);
  void Answer(ConsentCallback done, std::optional<ConsentError> error, bool delayed = true);
  void Load();
  void Save() const;

  std::filesystem::path file_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  std::optional<bool> decision_;
  bool underAge_ = false;
  bool asking_ = false;
  // A failed store of the answer has been logged; cleared by the next one that succeeds.
  mutable bool warnedWrite_ = false;
  double latency_;
};

class ConsentForm {
 public:
  void Show(ConsentCallback done);

 private:
  friend class Consent;
  ConsentForm() = default;
};

}  // namespace engine

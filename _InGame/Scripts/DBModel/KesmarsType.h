// The names of the nine core preference keys. Each field holds its own name, so code
// passes KesmarsType::Gold where it means the stored key "Gold". The settings keys
// ("SoundVolume", "MusicVolume", "Vibration") and the analytics keys have no field.
#pragma once

#include <string>

class KesmarsType {
 public:
  static inline const std::string CurrentLevelGamePlay = "CurrentLevelGamePlay";
  static inline const std::string Gold = "Gold";
  static inline const std::string IDSkinCharacterOfPlayer = "IDSkinCharacterOfPlayer";
  static inline const std::string InitDataUser = "InitDataUser";
  static inline const std::string IDSkinPlayerInUse = "IDSkinPlayerInUse";
  static inline const std::string CountNumberWatchAdsToSpin = "CountNumberWatchAdsToSpin";
  static inline const std::string NameUser = "NameUser";
  static inline const std::string BuffType = "BuffType";
  static inline const std::string RateUs = "RateUs";
};

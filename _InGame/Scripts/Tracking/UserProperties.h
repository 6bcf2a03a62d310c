// The analytics user record kept in the player's store under "properties", as one JSON
// object: {"dateFO":"0001-01-01T00:00:00","dayOpen":1,"level":0,"rvTotal":0,"timePlay":0}.
#pragma once

#include <chrono>
#include <optional>
#include <string>

class UserProperties {
 public:
  using Date = std::chrono::sys_time<std::chrono::milliseconds>;

  // The date on which the last new day was counted; the zero date (0001-01-01) until
  // the first day has been dated.
  Date dateFO = ZeroDate();
  // Whether dateFO carries a zone (UTC, "Z"); the zero date carries none.
  bool dateFOUtc = false;
  int dayOpen = 0;
  int level = 0;
  int rvTotal = 0;
  int timePlay = 0;

  static Date ZeroDate();
  // The record of a first launch: the zero date and 1, 0, 0, 0.
  static UserProperties FirstRun();

  // Writes the record under "properties" and flushes the store.
  void Save() const;
  // Raises the level (and the user property "Level") when `newLevel` is higher.
  void UpdateLevel(int newLevel);
  // Counts a new day when today's calendar date differs from dateFO.
  void CheckDay();
  void UpdateRVTotal();

  std::string ToJson() const;
  // The stored form back; none with `error` set when the text is not such a record.
  // Missing members keep their zero values.
  static std::optional<UserProperties> FromJson(const std::string& text, std::string& error);
  // "2025-03-01T08:00:00", with ".25" when the fraction is not zero and "Z" when `utc`.
  static std::string FormatDate(Date date, bool utc);
  static std::optional<Date> ParseDate(const std::string& text, bool& utc);
};

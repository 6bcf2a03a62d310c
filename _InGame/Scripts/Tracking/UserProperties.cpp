/*
 * Keeps the per-player record and stores it as one JSON text in the preferences. Each update
 * method changes its field and saves at once; those for day and level also report the new value
 * through TrackingManager. ToJson and FromJson are a pair, as are FormatDate and ParseDate, so a
 * format change on one side needs the same on the other.
 */
#include "_InGame/Scripts/Tracking/UserProperties.h"

#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "_InGame/Scripts/Tracking/TrackingManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/WallClock.h"

using namespace std::chrono;

namespace {

constexpr const char* kKey = "properties";

// Cut to milliseconds, the finest step FormatDate writes, so a saved date reads back equal.
UserProperties::Date Now() { return time_point_cast<milliseconds>(engine::WallClock::UtcNow()); }

// Without a manager the report is skipped, but the caller's change to the record still stands.
void ReportProperty(const char* name, int value) {
  if (TrackingManager* tracking = TrackingManager::GetInstance()) tracking->UserProperties(name, value);
}

}  // namespace

// Marks a record that has not been dated yet; CheckDay compares against it.
UserProperties::Date UserProperties::ZeroDate() { return sys_days{year{1} / January / 1}; }

UserProperties UserProperties::FirstRun() {
  UserProperties record;
  record.dayOpen = 1;
  return record;
}

void UserProperties::Save() const {
  engine::PlayerPrefs::SetString(kKey, ToJson());
  engine::PlayerPrefs::Save();
}

void UserProperties::UpdateLevel(int newLevel) {
  // The level only rises: with 7 stored, 5 or 7 changes nothing, while 8 is stored, reported and
  // saved.
  if (newLevel <= level) return;
  level = newLevel;
  ReportProperty("Level", level);
  Save();
}

void UserProperties::CheckDay() {
  const Date now = Now();
  if (dateFO == ZeroDate()) {
    // The first launch is day 1 already; it is dated now, not counted a second time.
    dateFO = now;
    dateFOUtc = true;
    Save();
    return;
  }
  // Calendar dates, so a launch a month later on the same day of the month counts.
  if (floor<days>(dateFO) == floor<days>(now)) return;
  dateFO = now;
  dateFOUtc = true;
  ++dayOpen;
  ReportProperty("Day", dayOpen);
  Save();
}

void UserProperties::UpdateRVTotal() {
  ++rvTotal;
  Save();
}

// Trailing zeros of the fraction are dropped and whole seconds get none: 08:00:00.120 in UTC ends
// as "08:00:00.12Z".
std::string UserProperties::FormatDate(Date date, bool utc) {
  const sys_days day = floor<days>(date);
  const year_month_day ymd{day};
  const hh_mm_ss<milliseconds> time{date - day};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  std::string text = buf;
  if (const int ms = static_cast<int>(time.subseconds().count())) {
    std::snprintf(buf, sizeof buf, ".%03d", ms);
    std::string fraction = buf;
    while (fraction.back() == '0') fraction.pop_back();
    text += fraction;
  }
  if (utc) text += 'Z';
  return text;
}

std::optional<UserProperties::Date> UserProperties::ParseDate(const std::string& text, bool& utc) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // The widths are upper limits, so a shorter field still matches; used reveals it. The full form
  // takes 19 characters, while "2025-3-01T08:00:00" takes 18 and is refused below.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (used != 19 || !ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  size_t pos = 19;
  int ms = 0;
  if (pos < text.size() && text[pos] == '.') {
    size_t end = pos + 1;
    // The scale runs 100, 10, 1, 0, so ".5" gives 500 ms and the fourth digit of ".1239" adds
    // nothing, leaving 123.
    int scale = 100;
    for (; end < text.size() && text[end] >= '0' && text[end] <= '9'; ++end, scale /= 10)
      ms += (text[end] - '0') * scale;
    if (end == pos + 1) return std::nullopt;
    pos = end;
  }
  utc = pos < text.size() && text[pos] == 'Z';
  if (utc) ++pos;
  // Text left over, such as an offset "+02:00", makes the date invalid.
  if (pos != text.size()) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

std::string UserProperties::ToJson() const {
  nlohmann::ordered_json j;
  j["dateFO"] = FormatDate(dateFO, dateFOUtc);
  j["dayOpen"] = dayOpen;
  j["level"] = level;
  j["rvTotal"] = rvTotal;
  j["timePlay"] = timePlay;
  return j.dump();
}

std::optional<UserProperties> UserProperties::FromJson(const std::string& text, std::string& error) {
  // With false as the last argument a syntax error yields a discarded value instead of an
  // exception.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Fields absent from the text keep their defaults, so a record with fewer keys still loads.
  UserProperties record;
  if (auto it = j.find("dateFO"); it != j.end()) {
    std::optional<Date> date = it->is_string() ? ParseDate(it->get<std::string>(), record.dateFOUtc) : std::nullopt;
    if (!date) {
      error = "\"dateFO\" is not a date such as 2025-03-01T08:00:00";
      return std::nullopt;
    }
    record.dateFO = *date;
  }
  for (auto [name, field] :
       {std::pair{"dayOpen", &UserProperties::dayOpen}, std::pair{"level", &UserProperties::level},
        std::pair{"rvTotal", &UserProperties::rvTotal}, std::pair{"timePlay", &UserProperties::timePlay}}) {
    auto it = j.find(name);
    if (it == j.end()) continue;
    // The unsigned test catches values that wrap in int64_t: 18446744073709551615 would read as -1
    // and pass both range checks.
    if (!it->is_number_integer() || it->get<int64_t>() < std::numeric_limits<int>::min() ||
        it->get<int64_t>() > std::numeric_limits<int>::max() ||
        (it->is_number_unsigned() && it->get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()})) {
      error = std::string("\"") + name + "\" is not a 32-bit whole number";
      return std::nullopt;
    }
    record.*field = static_cast<int>(it->get<int64_t>());
  }
  return record;
}

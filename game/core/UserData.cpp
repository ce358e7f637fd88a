/*
 * Builds, searches and converts the saved record. Writing puts the members out in a fixed order;
 * reading checks the text, parses it and walks its members over a fresh record, checking types on
 * the way. A wrong value raises BadMember, which FromJson catches, giving up the half-filled
 * record. The counters share one name table for both directions, while the other names are spelled
 * out in the writer and again in the reader, so a new member needs both.
 */
#include "game/core/UserData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/TextLimits.h"
#include "game/core/GameGlobalState.h"

namespace lumen {
namespace {

using Json = nlohmann::ordered_json;

// Pairs a JSON name with a pointer to the counter it stands for, so ToJson and ReadStatistics can
// loop instead of naming each one.
struct StatField {
    const char* name;
    int Statistics::*field;
};

// A counter left out of this table is neither written nor read. The names are part of the saved
// text: after a rename, the old name in existing saves matches nothing and that count is skipped.
constexpr StatField kStatFields[] = {
    {"DestroyEnemy", &Statistics::DestroyEnemy},
    {"WatchAdsTime", &Statistics::WatchAdsTime},
    {"MoveDistance", &Statistics::MoveDistance},
    {"DeadTime", &Statistics::DeadTime},
    {"PowerupReverseTaken", &Statistics::PowerupReverseTaken},
    {"PowerupCloneTaken", &Statistics::PowerupCloneTaken},
    {"PowerupShieldTaken", &Statistics::PowerupShieldTaken},
    {"PowerupSlowEnemyTaken", &Statistics::PowerupSlowEnemyTaken},
    {"PowerupBountyTaken", &Statistics::PowerupBountyTaken},
    {"PowerupTokenTaken", &Statistics::PowerupTokenTaken},
    {"PowerupTimeTaken", &Statistics::PowerupTimeTaken},
    {"PowerupClearTaken", &Statistics::PowerupClearTaken},
    {"PoweupBombTaken", &Statistics::PoweupBombTaken},
};

// A wrongly typed member makes the whole text unreadable: the reader throws this and
// FromJson turns it into the error text.
struct BadMember : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Bad(const std::string& path, const char* expected) {
    throw BadMember("member \"" + path + "\": expected " + expected);
}

void Read(const Json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) Bad(path, "true or false");
    out = v.get<bool>();
}

// Handles the integer members; the bool and string overloads are not templates and win for their
// types. The unsigned test comes first because the library also reports unsigned numbers as
// integers, and a value above the int64_t range would wrap in the signed branch. For int,
// 2147483648 is refused and -5 is accepted. A number with a fraction part, even 3.0, ends in the
// last branch and is refused.
template <class Int>
void Read(const Json& v, const std::string& path, Int& out) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<Int>::max())) Bad(path, "an integer in range");
        out = static_cast<Int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) Bad(path, "an integer in range");
        out = static_cast<Int>(i);
    } else {
        Bad(path, "an integer");
    }
}

void Read(const Json& v, const std::string& path, std::string& out) {
    if (!v.is_string()) Bad(path, "a string");
    out = v.get<std::string>();
}

void RequireObject(const Json& v, const std::string& path) {
    if (!v.is_object()) Bad(path, "an object");
}

void ReadSetting(const Json& obj, SettingData& s) {
    RequireObject(obj, "setting");
    for (const auto& [name, v] : obj.items()) {
        // A null counts as a missing member and leaves the current value.
        if (v.is_null()) continue;
        const std::string path = "setting." + name;
        if (name == "music") Read(v, path, s.music);
        else if (name == "sound") Read(v, path, s.sound);
        else if (name == "vibration") Read(v, path, s.vibration);
        else if (name == "controller") Read(v, path, s.controller);
    }
}

void ReadStatistics(const Json& obj, Statistics& s) {
    RequireObject(obj, "statistics");
    for (const auto& [name, v] : obj.items()) {
        if (v.is_null()) continue;
        for (const auto& f : kStatFields)
            if (name == f.name) Read(v, "statistics." + name, s.*f.field);
    }
}

// The whole key must be one number: "12" gives 12, while "12a", " 12" and "+12" fail because
// from_chars stops early or accepts no leading space or plus sign. A number too large for int
// fails through ec.
int ParseLevelKey(const std::string& key) {
    int level = 0;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
    if (key.empty() || ec != std::errc() || end != key.data() + key.size()) Bad("levels." + key, "a level number as key");
    return level;
}

// Each entry replaces (or adds) the one with its key; fields it lacks keep the entry's
// current values, and a new key starts locked and not completed. The key is the entry's
// identity, so `level` always equals it.
void ReadLevels(const Json& obj, UserData& data) {
    RequireObject(obj, "levels");
    for (const auto& [key, v] : obj.items()) {
        // Parsed before the null test, so a malformed key fails the read even when its value is
        // null.
        const int level = ParseLevelKey(key);
        if (v.is_null()) continue;
        const std::string path = "levels." + key;
        RequireObject(v, path);
        const LevelData* existing = data.FindLevel(level);
        // Works on a copy; the record changes only when SetLevel stores the finished entry.
        LevelData entry = existing ? *existing : LevelData(level, true, false);
        for (const auto& [name, f] : v.items()) {
            if (f.is_null()) continue;
            if (name == "level") Read(f, path + ".level", entry.level);
            else if (name == "isLocked") Read(f, path + ".isLocked", entry.isLocked);
            else if (name == "isCompleted") Read(f, path + ".isCompleted", entry.isCompleted);
            else if (name == "retry") Read(f, path + ".retry", entry.retry);
            else if (name == "bestScore") Read(f, path + ".bestScore", entry.bestScore);
        }
        // Overrides a "level" member that disagrees: key "3" holding level 7 still updates entry
        // 3. That member is read above only to check its type and range.
        entry.level = level;
        data.SetLevel(entry);
    }
}

// A null element is not skipped as null members are; it is no string, so it fails the whole read.
// Repeated codes are kept as they come.
void ReadSkins(const Json& arr, std::vector<std::string>& skins) {
    if (!arr.is_array()) Bad("unlockedSkins", "an array");
    for (const auto& v : arr) {
        std::string code;
        Read(v, "unlockedSkins[]", code);
        skins.push_back(std::move(code));
    }
}

// A name that matches no branch falls through without effect, which is how unknown members are
// skipped.
void ReadMember(const std::string& name, const Json& v, UserData& d) {
    if (name == "beginner") Read(v, name, d.beginner);
    else if (name == "currentLevelPlaying") Read(v, name, d.currentLevelPlaying);
    else if (name == "uscore") Read(v, name, d.uscore);
    else if (name == "survivalBestRecord") Read(v, name, d.survivalBestRecord);
    else if (name == "unlockSurvival") Read(v, name, d.unlockSurvival);
    else if (name == "setting") ReadSetting(v, d.setting);
    else if (name == "levels") ReadLevels(v, d);
    else if (name == "unlockedSkins") ReadSkins(v, d.unlockedSkins);
    else if (name == "selectedSkin") Read(v, name, d.selectedSkin);
    else if (name == "statistics") ReadStatistics(v, d.statistics);
}

}  // namespace

UserData::UserData() : UserData(GameGlobalState::LEVELS_COUNT()) {}

// Makes one entry more than the count, so level 1 exists even for zero or a negative count. A
// count of 3 gives levels 1 to 4, with 2 to 4 locked.
UserData::UserData(int levelsCount) {
    const int entries = std::max(levelsCount, 0) + 1;
    levels.reserve(static_cast<size_t>(entries));
    for (int k = 1; k <= entries; ++k) levels.emplace_back(k, k > 1, false);
}

LevelData* UserData::FindLevel(int level) {
    auto it = std::find_if(levels.begin(), levels.end(), [&](const LevelData& l) { return l.level == level; });
    return it == levels.end() ? nullptr : &*it;
}

// Drops const only to share the search, which changes nothing, and returns the result as pointer
// to const.
const LevelData* UserData::FindLevel(int level) const { return const_cast<UserData*>(this)->FindLevel(level); }

// Overwriting in place keeps the entry's position and so its place in the written text; a new
// level goes last.
LevelData& UserData::SetLevel(const LevelData& entry) {
    if (LevelData* existing = FindLevel(entry.level)) return *existing = entry;
    return levels.emplace_back(entry);
}

std::string UserData::ToJson() const {
    Json j;
    j["beginner"] = beginner;
    j["currentLevelPlaying"] = currentLevelPlaying;
    j["uscore"] = uscore;
    j["survivalBestRecord"] = survivalBestRecord;
    j["unlockSurvival"] = unlockSurvival;
    j["setting"] = Json{{"music", setting.music},
                        {"sound", setting.sound},
                        {"vibration", setting.vibration},
                        {"controller", setting.controller}};
    // Created as an object explicitly: a default Json is null, and taking an object reference from
    // it would throw.
    Json lv = Json::object();
    // Keys are unique by construction, so append without the ordered map's linear key search.
    auto& entries = lv.get_ref<Json::object_t&>();
    for (const auto& l : levels) {
        Json entry{{"level", l.level}, {"isLocked", l.isLocked}, {"isCompleted", l.isCompleted}, {"retry", l.retry}};
        // Left out when there is no positive score; on reading, the entry then keeps the value it
        // already had.
        if (l.bestScore > 0) entry["bestScore"] = l.bestScore;
        entries.emplace_back(std::to_string(l.level), std::move(entry));
    }
    j["levels"] = std::move(lv);
    j["unlockedSkins"] = unlockedSkins;
    j["selectedSkin"] = selectedSkin;
    Json st = Json::object();
    for (const auto& f : kStatFields) st[f.name] = statistics.*f.field;
    j["statistics"] = std::move(st);
    // Text that reached the record from outside may hold invalid UTF-8; never throw over it.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string UserData::ToString() const { return "UserData: " + ToJson(); }

std::optional<UserData> UserData::FromJson(const std::string& text, std::string* error) {
    const auto fail = [&](const std::string& why) -> std::optional<UserData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (std::string why = TextLimits{}.Check(text); !why.empty()) return fail(why);
    // With exceptions off, bad syntax comes back as a discarded value, which the next test turns
    // into an error text.
    const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return fail("not valid JSON");
    if (!j.is_object()) return fail("not a JSON object");
    // Already holds levels 1 to LEVELS_COUNT()+1, so text listing only levels 1 and 2 still yields
    // the later ones, locked.
    UserData data;
    try {
        for (const auto& [name, v] : j.items())
            if (!v.is_null()) ReadMember(name, v, data);
    } catch (const BadMember& e) {
        // Members read before the bad one are dropped with data, so the caller gets a complete
        // record or none.
        return fail(e.what());
    }
    return data;
}

}  // namespace lumen

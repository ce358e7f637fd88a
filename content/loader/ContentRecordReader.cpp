/*
 * Turns parsed JSON into the records the game runs on, checking ranges, required fields, list
 * sizes and references between files as it goes. Each reader starts from a default record, wraps
 * the JSON in a JsonObjectReader that reports into one shared problem list, and pulls the fields
 * across one by one. A level reads its waves, and a wave its spawners and override values, each
 * handed a longer JSON path so a nested problem can be located. A record comes back even from bad
 * input, so soundness shows only in the problem list. References resolve through lookup maps, so
 * powerups must be set before levels are read, and levels before the project and survival pools.
 */
#include "content/loader/ContentRecordReader.h"

#include <set>
#include <sstream>

#include "engine/services/UrlOpener.h"
#include "game/objectives/BasePowerup.h"

namespace lumen {

namespace {
const NumberBounds kAny = NumberBounds::Any();
const NumberBounds kNonNegative = NumberBounds::AtLeast(0);
const NumberBounds kPositive = NumberBounds::Above(0);
// Sane upper limits: far beyond anything a level needs, low enough that no file can make a
// level run for hours, fill the memory or overflow the arithmetic that uses the numbers.
const NumberBounds kAngle = NumberBounds::Between(-360, 360);       // degrees
const NumberBounds kSeconds = NumberBounds::Between(0, 3600);       // times and durations
const NumberBounds kPositiveSeconds = {0.0, 3600.0, true};
const NumberBounds kScale = {0.0, 100.0, true};                     // scale rates, radii
const NumberBounds kNonNegativeScale = NumberBounds::Between(0, 100);
const NumberBounds kRate = {0.0, 1000.0, true};                     // per-second rates, speeds
// Symmetric around zero, so a negative override such as a speed of -5 is accepted. One range
// serves every field of a custom value, whichever wave property it overrides.
const NumberBounds kOverride = NumberBounds::Between(-10000, 10000);  // speeds, rotations, counts
// With the next limit this caps a level at 200 * 100 = 20000 spawner entries. Sizes are tested
// before any element is read, so an oversized list is refused whole rather than cut down to the
// limit.
constexpr size_t kMaxWaves = 200;
constexpr size_t kMaxSpawnersPerWave = 100;
constexpr size_t kMaxListEntries = 1000;  // level names, palettes, powerups offered

// "" when `list` is within `max` entries, else the complaint.
std::string TooLong(const Json& list, size_t max, const char* what) {
    // The limit itself passes: 200 waves give "", while 201 give "has 201 waves; at most 200 are
    // allowed". Callers test the string for emptiness and report it under their own path.
    if (list.size() <= max) return "";
    return "has " + std::to_string(list.size()) + " " + what + "; at most " + std::to_string(max) + " are allowed";
}

// A default stream prints up to six significant digits and no trailing zeros, so 2.5 reads "2.5"
// in a message where std::to_string would give "2.500000".
std::string Plain(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// Writes into an existing value instead of returning a new one, so whatever the JSON leaves out
// keeps what the caller's record already held.
void ContentRecordReader::ReadCustomValue(const Json& json, const std::string& file, const std::string& path,
                                          CustomValue& out) {
    // The bare number 3.5 becomes overrideValue = true, type FIX, fixValue = 3.5, with minValue
    // and maxValue untouched. If the number is refused, nothing is written, so the override is not
    // switched on by a bad value.
    if (json.is_number()) {
        // There is no object to read fields from here; the reader on an empty object serves only
        // to reach ParseNumber with the same file, path and problem list.
        JsonObjectReader numbers(Json::object(), file, path, problems_);
        if (auto v = numbers.ParseNumber(json, path, kOverride)) {
            out.overrideValue = true;
            out.type = ValueType::FIX;
            out.fixValue = static_cast<float>(*v);
        }
        return;
    }
    JsonObjectReader r(json, file, path, problems_);
    if (!r.valid()) return;
    r.Bool("overrideValue", out.overrideValue);
    r.Enum("type", out.type);
    r.Float("fixValue", out.fixValue, kOverride);
    r.Float("minValue", out.minValue, kOverride);
    r.Float("maxValue", out.maxValue, kOverride);
    // The range matters only when the type is not FIX, so a FIX value with min 5 and max 2 passes.
    // The comparison runs on the filled record: giving only minValue compares it with the maxValue
    // already there, which can fail too. Equal ends are allowed.
    if (out.type != ValueType::FIX && out.maxValue < out.minValue)
        r.Report(r.PathOf("maxValue"), "must be >= minValue (got " + Plain(out.maxValue) + " < " + Plain(out.minValue) + ")");
    r.Finish();
}

// Never returns null: JSON that cannot be read as an object yields a default wave, so the caller
// can store the result without a check.
std::shared_ptr<WaveModel> ContentRecordReader::ReadWave(const Json& json, const std::string& file,
                                                         const std::string& path) {
    auto wave = std::make_shared<WaveModel>();
    JsonObjectReader r(json, file, path, problems_);
    if (!r.valid()) return wave;
    r.Float("spawnAt", wave->spawnAt, kSeconds);
    r.String("note", wave->note);
    r.Template("enemyPrefab", wave->enemyPrefab, templates_, /*required=*/true);
    r.Float("circleRadius", wave->circleRadius, kScale);
    r.Enum("randomAngle", wave->randomAngle);
    r.Float("angleRandomRangeFrom", wave->angleRandomRangeFrom, kAngle);
    r.Float("angleRandomRangeTo", wave->angleRandomRangeTo, kAngle);
    // Compared after both fields are read, so a file that sets just one end is checked against the
    // default of the other. Equal ends pass and describe a single angle.
    if (wave->angleRandomRangeTo < wave->angleRandomRangeFrom)
        r.Report(r.PathOf("angleRandomRangeTo"), "must be >= angleRandomRangeFrom");
    r.Float("angleOffsetStart", wave->angleOffsetStart, kAngle);
    r.Float("angleStep", wave->angleStep, kAngle);
    r.Float("interval", wave->interval, kSeconds);
    r.Int("numberOfEnemies", wave->numberOfEnemies, NumberBounds::Between(-1, 1000));
    r.Int("minStartAngle", wave->minStartAngle, kAngle);
    r.Int("maxStartAngle", wave->maxStartAngle, kAngle);
    if (wave->maxStartAngle < wave->minStartAngle) r.Report(r.PathOf("maxStartAngle"), "must be >= minStartAngle");
    // Pairs each JSON key with the wave member it fills, so a new override needs just one more row
    // here. The member is dereferenced without a test, so WaveModel must create a CustomValue for
    // every override listed.
    const std::pair<const char*, std::shared_ptr<CustomValue> WaveModel::*> overrides[] = {
        {"overrideSpeed", &WaveModel::overrideSpeed},
        {"overrideRotation", &WaveModel::overrideRotation},
        {"overrideRotationSpeed", &WaveModel::overrideRotationSpeed},
        {"overrideFollowDuration", &WaveModel::overrideFollowDuration},
        {"overrideDelayToTrigger", &WaveModel::overrideDelayToTrigger},
        {"overrideNumberOfMove", &WaveModel::overrideNumberOfMove},
        {"overrideChildSpeed", &WaveModel::overrideChildSpeed},
    };
    // A key missing from the file is skipped, which leaves that override as WaveModel made it.
    for (auto [key, member] : overrides)
        if (const Json* v = r.Take(key)) ReadCustomValue(*v, file, r.PathOf(key), *((*wave).*member));
    r.Enum("timingType", wave->timingType);
    // Leaving the key out keeps the wave's default spawners, but a list that is present must hold
    // at least one entry.
    if (const Json* list = r.Take("spawners")) {
        const std::string listPath = r.PathOf("spawners");
        if (!list->is_array() || list->empty()) {
            r.Report(listPath, "must be a non-empty list of spawners");
        } else if (std::string why = TooLong(*list, kMaxSpawnersPerWave, "spawners"); !why.empty()) {
            r.Report(listPath, why);
        } else {
            // Built separately and attached only after the loop, so a list that is refused as a
            // whole leaves the default spawners in place. An accepted list replaces them and is
            // not appended to them.
            auto spawners = std::make_shared<std::vector<SpawnerModel>>();
            for (size_t i = 0; i < list->size(); ++i) {
                SpawnerModel spawner;
                // Each spawner gets its own reader and path, so a problem names the exact entry,
                // in the form waveTimings[2].spawners[0].spawnAt.
                JsonObjectReader s((*list)[i], file, JsonObjectReader::ElementPath(listPath, i), problems_);
                s.Float("spawnAt", spawner.spawnAt, kSeconds);
                s.Float("circleAngleOffset", spawner.circleAngleOffset, kAngle);
                s.Finish();
                spawners->push_back(spawner);
            }
            wave->spawners = spawners;
        }
    }
    r.Finish();
    return wave;
}

std::shared_ptr<LevelDataModel> ContentRecordReader::ReadLevel(const Json& json, const std::string& name,
                                                               const std::string& file) {
    auto level = std::make_shared<LevelDataModel>();
    // Set before the JSON is looked at, so even a level whose file is unusable carries its name.
    level->name = name;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return level;
    r.String("description", level->description);
    r.Enum("theme", level->theme);
    r.Colour("cameraColor", level->cameraColor);
    r.Colour("arenaColor", level->arenaColor);
    r.Colour("arenaOutlineColor", level->arenaOutlineColor);
    r.Colour("arenaLinesMaskColor", level->arenaLinesMaskColor);
    r.Float("arenaLinesMaskRotate", level->arenaLinesMaskRotate, kAngle);
    r.Colour("shadowColor", level->shadowColor);
    r.Colour("aliveParticleColor", level->aliveParticleColor);
    r.Colour("underArenaMaskColor", level->underArenaMaskColor);
    r.Float("underArenaMaskScaleRate", level->underArenaMaskScaleRate, kNonNegativeScale);
    r.Float("underArenaLightIntensity", level->underArenaLightIntensity, kNonNegativeScale);
    r.Template("backgroundParticleEffectPrefab", level->backgroundParticleEffectPrefab, templates_);
    r.Colour("backgroundEffectStartColor", level->backgroundEffectStartColor);
    r.Colour("backgroundEffectEndColor", level->backgroundEffectEndColor);
    r.Float("backgroundPSScaleRate", level->backgroundPSScaleRate, kNonNegativeScale);
    r.Colour("linePatternColor", level->linePatternColor);
    r.Float("arenaScaleRate", level->arenaScaleRate, kScale);
    r.Float("enemyScaleRate", level->enemyScaleRate, kScale);
    r.Float("playerLightScaleRate", level->playerLightScaleRate, kNonNegativeScale);
    // This is the wide range for any level. The tighter ContentLoader::kCampaignLevelTimeLimit is
    // not applied here, because this reader does not know whether a level belongs to the campaign
    // or to a survival pool.
    r.Int("levelTime", level->levelTime, NumberBounds::Between(1, 3600));
    r.Int("levelBonus", level->levelBonus, NumberBounds::Between(0, 1000000));
    r.Bool("TimeLordMode", level->TimeLordMode);
    r.Enum("questType", level->questType);
    r.Int("requireValue", level->requireValue, NumberBounds::Between(0, 100000));
    // A token quest of zero tokens would be won before it starts.
    if (level->questType == QuestType::CollectToken && level->requireValue < 1)
        r.Report("requireValue", "a CollectToken level needs requireValue >= 1 (got " +
                                     std::to_string(level->requireValue) + ")");
    r.Enum("tokenChance", level->tokenChance);
    r.Float("tokenSpawnRate", level->tokenSpawnRate, NumberBounds::Between(0, 1000));
    r.Float("SafeZoneDelayInitial", level->SafeZoneDelayInitial, kSeconds);
    r.Float("SafeZoneAliveDuration", level->SafeZoneAliveDuration, kPositiveSeconds);
    r.Float("SafeZoneScaleRate", level->SafeZoneScaleRate, kScale);
    r.Float("PowerupDelayInitial", level->PowerupDelayInitial, kSeconds);
    // Powerup intervals are divided by this rate.
    r.Float("powerupSpawnRate", level->powerupSpawnRate, kRate);

    if (const Json* map = r.Take("powerups")) {
        if (!map->is_object()) {
            r.Report("powerups", "must be an object of powerup name to chance (got " +
                                     std::string(map->type_name()) + ")");
        } else if (std::string why = TooLong(*map, kMaxListEntries, "powerups"); !why.empty()) {
            r.Report("powerups", why);
        } else {
            for (auto it = map->begin(); it != map->end(); ++it) {
                const std::string field = "powerups." + it.key();
                // Parsed before the name is looked up, so an entry with both a bad chance and an
                // unknown name has both parts examined in one run.
                auto chance = r.ParseEnumValue<PowerupChance>(it.value(), field);
                std::shared_ptr<PowerupModel> powerup;
                // Without a map from SetPowerups every name counts as unknown, so a level that
                // offers powerups then gets one problem for each entry.
                if (powerups_) {
                    auto found = powerups_->find(it.key());
                    if (found != powerups_->end()) powerup = found->second;
                }
                if (!powerup) {
                    r.Report(field, "unknown powerup \"" + Excerpt(it.key()) + "\" (no powerups/" + Excerpt(it.key()) + ".json)");
                    continue;
                }
                // An entry is kept only when both the name and the chance are good. The level
                // receives the shared pointer from the map, so levels offering the same powerup
                // refer to one record.
                if (chance) level->powerups.emplace_back(powerup, *chance);
            }
        }
    }

    // An explicit null is treated like a missing key, and both leave waveTimings unset.
    if (const Json* waves = r.Take("waveTimings"); waves && !waves->is_null()) {
        if (!waves->is_array()) {
            r.Report("waveTimings", std::string("must be a list of waves (got ") + waves->type_name() + ")");
        } else if (std::string why = TooLong(*waves, kMaxWaves, "waves"); !why.empty()) {
            r.Report("waveTimings", why);
        } else {
            // Engages the optional before the loop, so an empty list gives a level with zero
            // waves, which stays distinct from a level that has no waveTimings at all. Broken
            // waves are still added, which keeps positions equal to those in the file.
            level->waveTimings.emplace();
            for (size_t i = 0; i < waves->size(); ++i)
                level->waveTimings->push_back(
                    ReadWave((*waves)[i], file, JsonObjectReader::ElementPath("waveTimings", i)));
        }
    }
    r.Finish();
    return level;
}

std::shared_ptr<PowerupModel> ContentRecordReader::ReadPowerup(const Json& json, const std::string& name,
                                                               const std::string& file) {
    auto p = std::make_shared<PowerupModel>();
    p->name = name;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return p;
    // Taken first just to test for presence, because a missing code would otherwise leave the
    // record's default type in place unnoticed.
    if (!r.Take("code")) r.Report("code", "is required (one of " + EnumNameList<PowerupType>() + ")");
    r.Enum("code", p->code);
    r.Enum("size", p->size);
    r.Float("showUpDuration", p->showUpDuration, kPositiveSeconds);
    r.Float("applyDuration", p->applyDuration, kSeconds);
    r.Float("SpawnInterval", p->SpawnInterval, kPositiveSeconds);
    r.Colour("backgroundColor", p->backgroundColor);
    r.Colour("iconColor", p->iconColor);
    r.Colour("outlineColor", p->outlineColor);
    r.Colour("cooldownColor", p->cooldownColor);
    r.Colour("alivePSColor", p->alivePSColor);
    r.Colour("applyPSColor", p->applyPSColor);
    r.Colour("darkModeBackgroundColor", p->darkModeBackgroundColor);
    r.Colour("darkModeIconColor", p->darkModeIconColor);
    r.Colour("darkModeOutlineColor", p->darkModeOutlineColor);
    r.Colour("darkModeCooldownColor", p->darkModeCooldownColor);
    r.Colour("darkModeAlivePSColor", p->darkModeAlivePSColor);
    r.Colour("darkModeApplyPSColor", p->darkModeApplyPSColor);
    r.String("icon", p->icon);
    r.String("aliveSprite", p->aliveSprite);
    r.String("applySprite", p->applySprite);
    // The three sprite names are optional, so an empty one is skipped; a name that is set must be
    // one BasePowerup::IconFor can map to an icon.
    for (const auto& [field, sprite] : {std::pair<const char*, const std::string*>{"icon", &p->icon},
                                        {"aliveSprite", &p->aliveSprite},
                                        {"applySprite", &p->applySprite}})
        if (!sprite->empty() && BasePowerup::IconFor(*sprite) == SpriteIcon::None)
            r.Report(field, "unknown sprite \"" + *sprite + "\"");
    r.Template("applyPrefab", p->applyPrefab, templates_);
    // These effects are objects made from the template: without one a pick-up does nothing.
    const bool needsEffect = p->code == PowerupType::Bomb || p->code == PowerupType::Shield ||
                             p->code == PowerupType::Clear_Enemies || p->code == PowerupType::Clone;
    // Tests for the key and not for the value in the record, so a template path that is present
    // but wrong does not also get called missing. For example, a Bomb with no applyPrefab key is
    // reported here.
    if (needsEffect && json.is_object() && !json.contains("applyPrefab"))
        r.Report("applyPrefab", "is required for a " + ToString(p->code) + " powerup (its effect template)");
    r.Finish();
    return p;
}

std::shared_ptr<SkinItemModel> ContentRecordReader::ReadSkin(const Json& json, const std::string& stem,
                                                             const std::string& file) {
    auto s = std::make_shared<SkinItemModel>();
    // Starting from the stem means a file with no code gets only the "is required" problem, since
    // the comparison below then finds the two equal.
    s->code = stem;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return s;
    r.Template("logo", s->logo, templates_);
    // The save keeps only the code: a skin without one could never be selected again.
    if (!json.contains("code")) r.Report("code", "is required (the save data keeps it)");
    r.String("code", s->code);
    // The code is the save data's key and the resource path's leaf: one name for both.
    if (s->code != stem) r.Report("code", "must match the file name \"" + stem + "\" (got \"" + Excerpt(s->code) + "\")");
    r.String("displayName", s->displayName);
    r.String("description", s->description);
    r.Template("prefab", s->prefab, templates_, /*required=*/true);
    r.Template("lightPrefab", s->lightPrefab, templates_);
    r.Template("SpawnOnStartPrefab", s->SpawnOnStartPrefab, templates_);
    r.Int("requireScore", s->requireScore, NumberBounds::Between(0, 1000000000));
    r.Bool("isDefault", s->isDefault);
    r.Bool("forceUnlocked", s->forceUnlocked);
    r.Finish();
    return s;
}

MainColorPalletes ContentRecordReader::ReadPalettes(const Json& json, const std::string& file) {
    MainColorPalletes out;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return out;
    const Json* list = r.Take("palletes");
    // A missing key, a value of another type and an empty list all get the same message, and the
    // returned record then keeps its default palettes.
    if (!list || !list->is_array() || list->empty()) {
        r.Report("palletes", "must be a non-empty list of palettes");
    } else if (std::string why = TooLong(*list, kMaxListEntries, "palettes"); !why.empty()) {
        r.Report("palletes", why);
    } else {
        for (size_t i = 0; i < list->size(); ++i) {
            MainPallete p;
            JsonObjectReader e((*list)[i], file, JsonObjectReader::ElementPath("palletes", i), problems_);
            e.Colour("cameraColor", p.cameraColor);
            e.Colour("arenaColor", p.arenaColor);
            e.Colour("outlineColor", p.outlineColor);
            e.Colour("alivePSColor", p.alivePSColor);
            e.Colour("backgroundStartColor", p.backgroundStartColor);
            e.Colour("backgroundEndColor", p.backgroundEndColor);
            e.Finish();
            // Added even when one of its colours was bad, so a palette's position in the record
            // matches its position in the file.
            out.palletes.push_back(p);
        }
    }
    r.Finish();
    return out;
}

PlayerModel ContentRecordReader::ReadPlayer(const Json& json, const std::string& file) {
    PlayerModel out;
    JsonObjectReader r(json, file, "", problems_);
    r.Float("defaultSpeed", out.defaultSpeed, kRate);
    r.Int("defaultLife", out.defaultLife, NumberBounds::Between(1, 1000));
    r.Finish();
    return out;
}

// Leaves `out` as it was when the key is missing, is not a list or has too many entries; otherwise
// the file's strings replace the old contents.
void ContentRecordReader::ReadStringList(JsonObjectReader& r, const char* key, std::vector<std::string>& out) {
    const Json* list = r.Take(key);
    if (!list) return;
    const std::string path = r.PathOf(key);
    if (!list->is_array()) {
        r.Report(path, std::string("must be a list of strings (got ") + list->type_name() + ")");
        return;
    }
    if (std::string why = TooLong(*list, kMaxListEntries, "entries"); !why.empty()) {
        r.Report(path, why);
        return;
    }
    // Entries that are not strings are reported and dropped, so later ones move up: ["A", 7, "B"]
    // gives {"A", "B"} with a problem at index 1. Code that pairs `out` with the JSON must allow
    // for that shift.
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        if (e.is_string())
            out.push_back(e.get<std::string>());
        else
            r.Report(JsonObjectReader::ElementPath(path, i), std::string("must be a string (got ") + e.type_name() + ")");
    }
}

// Gives back the records for the names that resolve, and also hands over the raw names when
// `names` is not null. Unknown names are missing from the records but remain among the names, so
// the two can differ in length.
std::vector<std::shared_ptr<LevelDataModel>> ContentRecordReader::ReadLevelList(JsonObjectReader& r, const char* key,
                                                                               std::vector<std::string>* names) {
    std::vector<std::shared_ptr<LevelDataModel>> out;
    std::vector<std::string> local;
    std::vector<std::string>& list = names ? *names : local;
    if (!r.Take(key)) {
        r.Report(r.PathOf(key), "is required: a non-empty list of level names");
        return out;
    }
    ReadStringList(r, key, list);
    const Json* raw = r.Take(key);
    if (raw->is_array() && raw->empty()) r.Report(r.PathOf(key), "must not be empty");
    // These are the cases where ReadStringList returned early without filling `list`. Going on
    // would index a list that does not correspond to the JSON.
    if (!raw->is_array() || raw->size() > kMaxListEntries) return out;
    // Two counters are needed: i walks the JSON and n only the strings that were kept. With ["A",
    // 7, "B"], "B" is i = 2 but list[1], and a problem about it must point at 2.
    for (size_t i = 0, n = 0; i < raw->size(); ++i) {
        if (!(*raw)[i].is_string()) continue;
        const std::string& name = list[n++];
        // The default iterator is a mere placeholder for a missing map; the test on levels_ comes
        // first, so it is never compared or dereferenced.
        auto found = levels_ ? levels_->find(name) : LevelsByName::const_iterator{};
        if (!levels_ || found == levels_->end()) {
            r.Report(JsonObjectReader::ElementPath(r.PathOf(key), i),
                     "unknown level \"" + Excerpt(name) + "\" (no levels/" + Excerpt(name) + ".json)");
            continue;
        }
        out.push_back(found->second);
    }
    return out;
}

ProjectAsset ContentRecordReader::ReadProject(const Json& json, const std::string& file) {
    ProjectAsset out;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return out;
    r.Enum("BuildType", out.BuildType);
    // The resolved records are dropped on purpose of the call: the project stores names only, and
    // resolving them serves to report campaign levels that do not exist.
    ReadLevelList(r, "gameLevels", &out.gameLevels);
    // A level's number is the position of the first entry with its name; a repeat would be
    // unreachable under its own number.
    std::set<std::string> seen;
    // insert() returns false in `second` for a name already seen, so for A, B, A the problem lands
    // on index 2. The repeat is reported but not removed from the list.
    for (size_t i = 0; i < out.gameLevels.size(); ++i)
        if (!seen.insert(out.gameLevels[i]).second)
            r.Report(JsonObjectReader::ElementPath("gameLevels", i),
                     "level \"" + Excerpt(out.gameLevels[i]) + "\" is listed twice");
    r.Template("soundController", out.soundController, templates_);
    r.String("mainScreenColors", out.mainScreenColors);
    r.String("Rewarded_Android", out.Rewarded_Android);
    r.String("Rewarded_IOS", out.Rewarded_IOS);
    ReadStringList(r, "testDeviceIds", out.testDeviceIds);
    r.String("privacyPolicyUrl", out.privacyPolicyUrl);
    // The settings screen hands the link to the system browser: only a plain web address.
    if (!out.privacyPolicyUrl.empty() && !UrlOpener::IsAllowed(out.privacyPolicyUrl)) {
        r.Report("privacyPolicyUrl", "must be an http:// or https:// address (got \"" + out.privacyPolicyUrl + "\")");
        // Cleared after the message has quoted it, so a refused address does not stay in the
        // record even if a caller goes on to use the project despite its problems.
        out.privacyPolicyUrl.clear();
    }
    r.Finish();
    return out;
}

SurvivalLevels ContentRecordReader::ReadSurvival(const Json& json, const std::string& file) {
    SurvivalLevels out;
    JsonObjectReader r(json, file, "", problems_);
    if (!r.valid()) return out;
    // Each pool is required and must not be empty. No names are requested, since the pools hold
    // the level records themselves, and a level listed in two pools is the same shared object in
    // both.
    out.easy = ReadLevelList(r, "easy", nullptr);
    out.medium = ReadLevelList(r, "medium", nullptr);
    out.hard = ReadLevelList(r, "hard", nullptr);
    r.Finish();
    return out;
}

}  // namespace lumen

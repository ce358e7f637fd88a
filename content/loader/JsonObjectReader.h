#pragma once
// Reads one JSON object of authored content into a record, field by field. A field that is
// absent keeps the record's default; a field of the wrong type or out of range keeps the
// default and adds one problem; members nobody asked for are reported by Finish(), so a typo
// in a field name never passes silently. Never throws on bad input.
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "content/loader/ContentProblem.h"
#include "content/loader/TemplateNames.h"
#include "engine/core/Math.h"
#include "game/core/GameEnums.h"

namespace lumen {

using Json = nlohmann::ordered_json;

/// Allowed range of a number; bounds are inclusive unless marked exclusive.
struct NumberBounds {
    std::optional<double> min, max;
    bool minExclusive = false;

    static NumberBounds Any() { return {}; }
    static NumberBounds AtLeast(double v) { return {v, std::nullopt, false}; }
    static NumberBounds Above(double v) { return {v, std::nullopt, true}; }
    static NumberBounds Between(double a, double b) { return {a, b, false}; }
    /// "" when `v` is inside, else the complaint ("must be > 0").
    std::string Check(double v) const;
};

class JsonObjectReader {
public:
    /// `path` is the JSON path of `value` within its file ("" for the root object).
    JsonObjectReader(const Json& value, std::string file, std::string path, ContentProblems& problems);

    /// False when the value was not an object (already reported); every read is then a no-op.
    bool valid() const { return object_ != nullptr; }

    /// The member, marked as read; nullptr when absent (or this is not an object).
    const Json* Take(const char* key);

    void Float(const char* key, float& out, NumberBounds bounds = NumberBounds::Any());
    void Int(const char* key, int& out, NumberBounds bounds = NumberBounds::Any());
    void Bool(const char* key, bool& out);
    void String(const char* key, std::string& out);
    void Colour(const char* key, Color& out);
    /// A template resource path; null or "" mean none (a problem when `required`).
    void Template(const char* key, std::string& out, const TemplateNames& templates, bool required = false);

    template <class E>
    void Enum(const char* key, E& out) {
        const Json* v = Take(key);
        if (!v) return;
        if (auto e = ParseEnumValue<E>(*v, PathOf(key))) out = *e;
    }

    /// Reports every member that no read asked for.
    void Finish();

    /// The JSON path of a member of this object.
    std::string PathOf(const std::string& key) const;
    static std::string ElementPath(const std::string& arrayPath, size_t index);
    /// A value as problems quote it: its JSON text, cut to a short excerpt.
    static std::string Shown(const Json& v);
    void Report(const std::string& fieldPath, std::string problem);
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    ContentProblems& problems() { return problems_; }

    /// Standalone conversions used for array elements too; they report under `fieldPath`.
    template <class E>
    std::optional<E> ParseEnumValue(const Json& v, const std::string& fieldPath) {
        if (v.is_string()) {
            if (auto e = ParseEnum<E>(v.get_ref<const std::string&>())) return e;
        }
        Report(fieldPath, std::string("must be one of ") + EnumNameList<E>() + " (got " + Shown(v) + ")");
        return std::nullopt;
    }
    std::optional<Color> ParseColour(const Json& v, const std::string& fieldPath);
    std::optional<double> ParseNumber(const Json& v, const std::string& fieldPath, NumberBounds bounds);

private:
    const Json* object_ = nullptr;
    std::string file_;
    std::string path_;
    ContentProblems& problems_;
    std::set<std::string> taken_;
};

}  // namespace lumen

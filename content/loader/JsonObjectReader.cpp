/*
 * Copies members of one JSON object into the caller's variables, checking type and range on the
 * way. The typed reads fetch their member through Take, which also records the key; Finish then
 * compares the object's members with that record, so it has to run after the last read. Complaints
 * pass through Report into a list shared with the caller, tagged with the file and a JSON path.
 * The reader borrows both the JSON value and the list, so both must outlive it.
 */
#include "content/loader/JsonObjectReader.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <sstream>

namespace lumen {

namespace {

// Ten significant digits are enough to print the largest 32-bit integer, 2147483647, in full.
std::string FormatNumber(double v) {
    std::ostringstream out;
    out << std::setprecision(10) << v;  // bounds read as written: 1000000, not 1e+06
    return out.str();
}

// Gives 0 to 15 for a digit in either case, -1 for other characters; 'b' and 'B' both give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#FF8000" gives 1, 128/255 (about 0.502) and 0, and alpha keeps its initial 1 because no fourth
// pair is present.
std::optional<Color> ParseHexColour(const std::string& s) {
    // The length is tested first, which makes s[0] valid and leaves an even number of digits, so
    // s[i + 1] below stays inside the string.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

// The maximum is inclusive in both modes; minExclusive affects the lower end alone. With Above(0)
// the value 0 yields "must be > 0", while AtLeast(0) lets it through.
std::string NumberBounds::Check(double v) const {
    const bool belowMin = min && (minExclusive ? v <= *min : v < *min);
    const bool aboveMax = max && v > *max;
    if (!belowMin && !aboveMax) return "";
    // Name the end that was crossed: an author who wrote -1 needs the lower bound, not the upper.
    if (belowMin) return std::string("must be ") + (minExclusive ? "> " : ">= ") + FormatNumber(*min);
    return "must be <= " + FormatNumber(*max);
}

// A value that is not an object leaves object_ null, which makes Take return nullptr from then on.
// The body uses path_ because the parameter has already been moved from; an empty path is reported
// as "$".
JsonObjectReader::JsonObjectReader(const Json& value, std::string file, std::string path, ContentProblems& problems)
    : file_(std::move(file)), path_(std::move(path)), problems_(problems) {
    if (value.is_object())
        object_ = &value;
    else
        Report(path_.empty() ? "$" : path_, std::string("must be an object (got ") + value.type_name() + ")");
}

// The key is recorded before the lookup and before the caller checks the type, so a member with a
// bad value gets its own complaint and is not also called unknown by Finish. The pointer refers
// into the borrowed document.
const Json* JsonObjectReader::Take(const char* key) {
    if (!object_) return nullptr;
    taken_.insert(key);
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

// The replace handler swaps invalid UTF-8 for a replacement character; the default handler would
// throw while a problem is being written.
std::string JsonObjectReader::Shown(const Json& v) {
    return Excerpt(v.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::string JsonObjectReader::PathOf(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }

std::string JsonObjectReader::ElementPath(const std::string& arrayPath, size_t index) {
    return arrayPath + "[" + std::to_string(index) + "]";
}

void JsonObjectReader::Report(const std::string& fieldPath, std::string problem) {
    problems_.push_back({file_, fieldPath, std::move(problem)});
}

// Checks type, then float range, then the caller's bounds, and stops at the first failure so that
// one value gives one problem. The bounds see the full double, before Float narrows it.
std::optional<double> JsonObjectReader::ParseNumber(const Json& v, const std::string& fieldPath, NumberBounds bounds) {
    if (!v.is_number()) {
        Report(fieldPath, std::string("must be a number (got ") + v.type_name() + ")");
        return std::nullopt;
    }
    const double d = v.get<double>();
    // 1e39 fits a double but exceeds FLT_MAX (about 3.4e38), and converting it to float would be
    // undefined.
    if (std::fabs(d) > FLT_MAX) {
        Report(fieldPath, "is out of range (got " + Shown(v) + ")");
        return std::nullopt;
    }
    if (std::string why = bounds.Check(d); !why.empty()) {
        Report(fieldPath, why + " (got " + Shown(v) + ")");
        return std::nullopt;
    }
    return d;
}

void JsonObjectReader::Float(const char* key, float& out, NumberBounds bounds) {
    const Json* v = Take(key);
    if (!v) return;
    if (auto d = ParseNumber(*v, PathOf(key), bounds)) out = static_cast<float>(*d);
}

// Judges the value rather than its spelling: 3.0 is stored as 3, while 2.5 is refused.
void JsonObjectReader::Int(const char* key, int& out, NumberBounds bounds) {
    const Json* v = Take(key);
    if (!v) return;
    const std::string field = PathOf(key);
    if (!v->is_number()) {
        Report(field, std::string("must be an integer (got ") + v->type_name() + ")");
        return;
    }
    const double d = v->get<double>();
    // The range test must precede the cast at the end, since converting 3000000000 to a 32-bit int
    // is undefined.
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) {
        Report(field, "must be an integer (got " + Shown(*v) + ")");
        return;
    }
    if (std::string why = bounds.Check(d); !why.empty()) {
        Report(field, why + " (got " + Shown(*v) + ")");
        return;
    }
    out = static_cast<int>(d);
}

// No conversion is attempted, so 0, 1 and "true" are refused.
void JsonObjectReader::Bool(const char* key, bool& out) {
    const Json* v = Take(key);
    if (!v) return;
    if (v->is_boolean())
        out = v->get<bool>();
    else
        Report(PathOf(key), std::string("must be true or false (got ") + v->type_name() + ")");
}

void JsonObjectReader::String(const char* key, std::string& out) {
    const Json* v = Take(key);
    if (!v) return;
    if (v->is_string())
        out = v->get<std::string>();
    else
        Report(PathOf(key), std::string("must be a string (got ") + v->type_name() + ")");
}

// Both notations share the one complaint at the end: a malformed string or a bad channel falls
// through to it, and no partly read colour is returned. Three channels leave alpha at 1.
std::optional<Color> JsonObjectReader::ParseColour(const Json& v, const std::string& fieldPath) {
    static const char* kExpected = "must be a colour: [r, g, b] or [r, g, b, a] with channels 0..1, or \"#RRGGBB\" / \"#RRGGBBAA\"";
    if (v.is_string()) {
        if (auto c = ParseHexColour(v.get<std::string>())) return c;
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float ch[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<double>() < 0 || v[i].get<double>() > 1) {
                ok = false;
                break;
            }
            ch[i] = v[i].get<float>();
        }
        if (ok) return Color(ch[0], ch[1], ch[2], ch[3]);
    }
    Report(fieldPath, std::string(kExpected) + " (got " + Shown(v) + ")");
    return std::nullopt;
}

void JsonObjectReader::Colour(const char* key, Color& out) {
    const Json* v = Take(key);
    if (!v) return;
    if (auto c = ParseColour(*v, PathOf(key))) out = *c;
}

void JsonObjectReader::Template(const char* key, std::string& out, const TemplateNames& templates, bool required) {
    const Json* v = Take(key);
    const std::string field = PathOf(key);
    if (!v || v->is_null() || (v->is_string() && v->get_ref<const std::string&>().empty())) {
        if (required) Report(field, "a template is required");
        // A written null or "" overrides the record's default with no template; an absent member
        // leaves the default alone.
        if (v) out.clear();
        return;
    }
    if (!v->is_string()) {
        Report(field, std::string("must be a template path string (got ") + v->type_name() + ")");
        return;
    }
    const std::string& path = v->get_ref<const std::string&>();
    if (!templates.Accepts(path)) {
        Report(field, templates.Complaint(path));
        return;
    }
    out = path;
}

// Walks the members in file order, as ordered_json keeps them. Calling this before a read would
// report that read's member as unknown.
void JsonObjectReader::Finish() {
    if (!object_) return;
    for (auto it = object_->begin(); it != object_->end(); ++it)
        if (!taken_.count(it.key())) Report(PathOf(it.key()), "unknown member");
}

}  // namespace lumen

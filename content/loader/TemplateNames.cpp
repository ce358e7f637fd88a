/*
 * Decides whether a template path in content is acceptable and words the refusal. Accepts looks
 * the path up in the registered set when one was given, and otherwise judges its shape alone.
 * Complaint makes the same choice but does not test the path, so it is meant for one that Accepts
 * has refused.
 */
#include "content/loader/TemplateNames.h"

#include <cctype>

#include "content/loader/ContentProblem.h"

namespace lumen {

namespace {
// The cast matters because isalnum is undefined for negative values, which bytes above 127 can be
// where char is signed.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

bool TemplateNames::LooksLikeTemplatePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 >= path.size()) return false;
    // Folder segments: non-empty runs of name characters separated by single slashes.
    bool segmentStart = true;
    for (size_t i = 0; i < slash; ++i) {
        if (path[i] == '/') {
            if (segmentStart) return false;
            segmentStart = true;
        } else if (IsNameChar(path[i])) {
            segmentStart = false;
        } else {
            return false;
        }
    }
    const std::string leaf = path.substr(slash + 1);
    for (char c : leaf)
        if (!IsNameChar(c)) return false;
    for (const char* prefix : {"GO_", "PS_", "FB_", "SP_", "UI_", "IMG_"}) {
        const std::string p = prefix;
        // Something must follow the prefix: "UI/GO_Play" passes, "UI/GO_" does not. Case counts,
        // so "UI/go_Play" fails too.
        if (leaf.size() > p.size() && leaf.compare(0, p.size(), p) == 0) return true;
    }
    return false;
}

bool TemplateNames::Accepts(const std::string& path) const {
    // A null pointer and an empty set differ: with an empty set no path passes.
    return known_ ? known_->count(path) > 0 : LooksLikeTemplatePath(path);
}

std::string TemplateNames::Complaint(const std::string& path) const {
    if (known_) return "unknown template \"" + Excerpt(path) + "\"";
    return "\"" + Excerpt(path) + "\" is not a template path like \"Folder/GO_Name\"";
}

}  // namespace lumen

#pragma once
#include <set>
#include <string>

namespace lumen {

/// Which template (prefab) paths content may refer to. With a set of registered paths only
/// those pass; without one, any path shaped like "Folder/GO_Name" passes (the role prefixes
/// GO_, PS_, FB_, SP_, UI_ and IMG_ are accepted) so content can be checked before the
/// templates exist.
class TemplateNames {
public:
    TemplateNames() = default;
    explicit TemplateNames(const std::set<std::string>* known) : known_(known) {}

    bool Accepts(const std::string& path) const;
    /// Why `path` is refused, for a problem line.
    std::string Complaint(const std::string& path) const;

    static bool LooksLikeTemplatePath(const std::string& path);

private:
    const std::set<std::string>* known_ = nullptr;  ///< borrowed; the caller keeps it alive
};

}  // namespace lumen

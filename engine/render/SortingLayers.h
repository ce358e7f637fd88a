#pragma once
// The ordered list of sorting layer names. A sprite on a later layer draws over every sprite
// on an earlier one, whatever their order in layer.
#include <string>
#include <string_view>
#include <vector>

namespace lumen {

class SortingLayers {
public:
    /// Starts with the game's layers: Background, Default, Arena, Safe Zone, PowerUp, Enemy,
    /// Player, Effect, Light, UI, Scene Transition (back to front).
    SortingLayers();

    /// Index of `name`; unknown names map to "Default" (and are logged once as a warning).
    int IndexOf(std::string_view name) const;
    bool Contains(std::string_view name) const;
    const std::string& NameOf(int index) const;
    /// A custom back-to-front list; "Default" is added at the back when missing.
    explicit SortingLayers(std::vector<std::string> backToFront);
    const std::vector<std::string>& Names() const { return names_; }

private:
    std::vector<std::string> names_;
    mutable std::vector<std::string> warned_;
};

}  // namespace lumen

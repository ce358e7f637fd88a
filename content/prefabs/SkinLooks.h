#pragma once
// The look of every shipped player style, in one table: the body, its light, its spawn burst
// and its preview in the skin list are all built from the same entry, so a preview can never
// drift from the body it stands for.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

struct SkinLook {
    std::string name;      ///< "Default", "Ember", ...: the suffix of every template path below
    Color body;            ///< the core's colour on light levels
    Color trailDark;       ///< trail head on dark levels
    Color trailLight;      ///< trail on light levels (its tail on dark ones)
    Color trailLightDark;  ///< trail head on bright light levels
    Color light;           ///< the colour of the player's light on dark levels
    int burstSides = 0;    ///< spawn burst particles: 0 discs, 3+ polygons, -N stars with N points
    bool shieldOnStart = false;  ///< the spawn burst also hands the player a shield

    std::string BodyPath() const { return "Players/GO_Player_" + name; }
    std::string LightPath() const { return "Players/GO_Player_Light_" + name; }
    std::string SpawnPath() const { return "Players/PS_Spawn_" + name; }
    std::string LogoPath() const { return "Players/IMG_Logo_" + name; }
};

/// Every shipped look, the default first.
const std::vector<SkinLook>& ShippedSkinLooks();

}  // namespace lumen

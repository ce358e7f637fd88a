#pragma once
#include "engine/core/Math.h"

namespace lumen {

/// Colours of the menus.
struct MainPallete {
    Color cameraColor;
    Color arenaColor;
    Color outlineColor;
    Color alivePSColor;
    Color backgroundStartColor;
    Color backgroundEndColor;
};

}  // namespace lumen

#pragma once

namespace lumen {

/// Physics layer of enemies and their blasts. Enemies never react to one another, so a level
/// scene turns contacts within this layer off: most pairs of a crowded arena are enemy pairs.
inline constexpr int ENEMY_LAYER = 8;

}  // namespace lumen

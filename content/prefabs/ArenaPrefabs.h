#pragma once
// The themed arena of the play scenes and the background effects levels choose from.

namespace lumen {

class Resources;
class Scene;

/// Resource paths of the background effect templates (levels name them in
/// "backgroundParticleEffectPrefab"). The theming colours each by the words in its name.
struct BackgroundEffectPaths {
    static constexpr const char* CIRCLE_DASH = "Background/PS_Circle_Dash";
    static constexpr const char* CIRCLE_WAVE = "Background/PS_Circle_Wave";
    static constexpr const char* SQUARE_LINES = "Background/PS_Square_Lines";
    static constexpr const char* SQUARES = "Background/PS_Squares";
    static constexpr const char* RUBY = "Background/PS_Ruby";
};

/// Registers the five background effect templates.
void RegisterBackgroundEffectPrefabs(Resources& resources);

/// Adds "GO_Arena" and its themed elements (disc, rim, shadow, under-arena glow and light, line
/// pattern, lines mask, cooldown outline, alive particles and the "GO_Arena_Zone" trigger of
/// radius `radius`), each with a LevelArenaElementThemeChanger that applies the scene's level.
void BuildThemedArena(Scene& scene, float radius);

}  // namespace lumen

#pragma once
#include <set>
#include <string>

namespace lumen {

class Resources;
class SceneManager;

/// Registers every template the game builds objects from (enemies, players, UI, audio...).
void RegisterTemplates(Resources& resources);
/// Registers every scene builder by its scene name.
void RegisterScenes(SceneManager& scenes);
/// The template paths content files may name.
std::set<std::string> KnownTemplatePaths(const Resources& resources);

}  // namespace lumen

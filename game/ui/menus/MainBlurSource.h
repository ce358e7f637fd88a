#pragma once
// The main camera's blurred copy of the world, which translucent panels show through.
#include "engine/render/Texture.h"

namespace lumen {

class Engine;
class GameObject;
class TranslucentPanel;

/// The renderer's current blur source; empty when nothing renders (headless) or no blur runs.
TextureId MainBlurSource(Engine& engine);
/// Gives `panel` the main blur source (a missing panel is skipped).
void ApplyMainBlurSource(TranslucentPanel* panel);
/// Gives every translucent panel of `root`'s subtree that has no source the main blur source.
void ApplyMainBlurSource(GameObject& root);

}  // namespace lumen

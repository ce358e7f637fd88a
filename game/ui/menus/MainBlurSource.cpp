/*
 * Hands the renderer's blur texture to translucent panels.
 */
#include "game/ui/menus/MainBlurSource.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TranslucentPanel.h"

namespace lumen {

TextureId MainBlurSource(Engine& engine) {
    const Renderer* renderer = engine.FindService<Renderer>();
    // FindService may give null, and the empty id then stands for no blur.
    return renderer ? renderer->BlurSource() : TextureId{};
}

// Replaces whatever source the panel has, unlike the subtree overload.
void ApplyMainBlurSource(TranslucentPanel* panel) {
    if (panel) panel->SetBlurSource(MainBlurSource(panel->engine()));
}

void ApplyMainBlurSource(GameObject& root) {
    const TextureId source = MainBlurSource(root.engine());
    // Passing true widens the search to inactive children, which may be shown later.
    for (TranslucentPanel* panel : root.GetComponentsInChildren<TranslucentPanel>(true))
        if (!panel->HasBlurSource()) panel->SetBlurSource(source);
}

}  // namespace lumen

/*
 * Picks one of two colours by a reference colour's grey level and writes a colour to one component
 * of an object. Callers pass the result of the first step to the second.
 */
#include "game/theme/ContrastColor.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameConstants.h"

namespace lumen {

Color ContrastColor(Color reference, Color dark, Color light) {
    return reference.Grayscale() > GameConstants::cameraColorGrayScaleThreshold ? dark : light;
}

bool ApplyContrastColor(GameObject& go, Color color) {
    // The order is the priority: an object with both a label and a sprite has only its label
    // coloured.
    if (auto* text = go.GetComponent<TextLabel>()) {
        text->color = color;
    } else if (auto* image = go.GetComponent<Image>()) {
        image->color = color;
    } else if (auto* sprite = go.GetComponent<SpriteRenderer>()) {
        sprite->color = color;
    } else {
        return false;
    }
    return true;
}

}  // namespace lumen

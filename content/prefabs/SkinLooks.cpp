#include "content/prefabs/SkinLooks.h"

namespace lumen {

const std::vector<SkinLook>& ShippedSkinLooks() {
    // Body hues sit far apart on the wheel so the styles read apart at a glance, on the white
    // arena of light levels as well as on the night of dark ones.
    static const std::vector<SkinLook> looks = {
        {"Default", {0.22f, 0.58f, 1.0f}, {0.85f, 0.95f, 1.0f}, {0.22f, 0.58f, 1.0f}, {0.1f, 0.3f, 0.75f},
         {1.0f, 0.93f, 0.8f}, 0},
        {"Ember", {1.0f, 0.52f, 0.22f}, {1.0f, 0.9f, 0.74f}, {1.0f, 0.52f, 0.22f}, {0.78f, 0.28f, 0.06f},
         {1.0f, 0.74f, 0.5f}, 3, true},
        {"Mint", {0.2f, 0.86f, 0.58f}, {0.8f, 1.0f, 0.9f}, {0.2f, 0.86f, 0.58f}, {0.05f, 0.52f, 0.32f},
         {0.72f, 1.0f, 0.86f}, 6},
        {"Violet", {0.6f, 0.36f, 1.0f}, {0.9f, 0.84f, 1.0f}, {0.6f, 0.36f, 1.0f}, {0.34f, 0.14f, 0.72f},
         {0.84f, 0.74f, 1.0f}, -5},
        {"Rose", {1.0f, 0.3f, 0.56f}, {1.0f, 0.84f, 0.9f}, {1.0f, 0.3f, 0.56f}, {0.72f, 0.1f, 0.3f},
         {1.0f, 0.76f, 0.84f}, 4},
        {"Solar", {1.0f, 0.84f, 0.16f}, {1.0f, 0.98f, 0.8f}, {0.96f, 0.72f, 0.1f}, {0.7f, 0.5f, 0.0f},
         {1.0f, 0.95f, 0.62f}, -8},
        {"Frost", {0.56f, 0.9f, 1.0f}, {0.96f, 1.0f, 1.0f}, {0.3f, 0.74f, 0.92f}, {0.14f, 0.46f, 0.66f},
         {0.8f, 0.96f, 1.0f}, 8},
        {"Crimson", {0.88f, 0.12f, 0.16f}, {1.0f, 0.7f, 0.66f}, {0.88f, 0.12f, 0.16f}, {0.56f, 0.04f, 0.06f},
         {1.0f, 0.62f, 0.56f}, -4},
    };
    return looks;
}

}  // namespace lumen

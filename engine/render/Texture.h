#pragma once
// Handles to textures owned by the render device. A handle is a plain number: copying it
// does not keep the texture alive; the creator destroys it.
#include <cstdint>

namespace lumen {

enum class TextureFormat : uint8_t {
    RGBA8 = 0,   ///< 4 bytes per pixel, straight (not premultiplied) alpha
    Alpha8 = 1,  ///< 1 byte per pixel; sampled as (1, 1, 1, a): glyph atlases, masks
};

struct TextureId {
    uint32_t value = 0;  ///< 0 = no texture
    constexpr explicit operator bool() const { return value != 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

}  // namespace lumen

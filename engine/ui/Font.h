#pragma once
// A TrueType font loaded once, with a signed-distance glyph atlas (printable ASCII and
// Latin-1) at a base size; any size is drawn from the same atlas by scaling. Loading reads
// metrics and places every glyph in the atlas; a glyph's distance field is computed the first
// time it is drawn (EnsureBaked), which keeps start-up cheap. Metrics, kerning and layout work
// without any graphics device; the atlas becomes a texture only when first drawn.
// Sizes passed in are em sizes in the caller's units (canvas units for labels).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace lumen {

class Renderer;

struct FontGlyph {
    uint32_t codepoint = 0;
    float advance = 0;      ///< base pixels
    Rect box;               ///< quad relative to the pen on the baseline, base pixels, y down
    Rect uv;                ///< normalised atlas rectangle, y down
    bool visible = false;   ///< has pixels (space has none)
    bool baked = false;     ///< its distance field is in the atlas
    int atlasX = 0, atlasY = 0;
};

class Font {
public:
    /// Loads and bakes `path`; nullptr (and an error logged) when it cannot be read or parsed.
    static std::shared_ptr<Font> Load(const std::string& path, float baseSize = 48);
    /// Same from bytes already in memory (copied).
    static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> bytes, float baseSize = 48);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float baseSize() const { return baseSize_; }
    /// Ascent above and descent below the baseline (descent is negative), base pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    /// The glyph for `codepoint`, or the '?' glyph for one outside the atlas.
    const FontGlyph& Glyph(uint32_t codepoint) const;
    bool HasGlyph(uint32_t codepoint) const { return glyphs_.count(codepoint) > 0; }
    /// Kerning between two codepoints, base pixels (usually negative or 0).
    float Kerning(uint32_t left, uint32_t right) const;

    /// Computes the distance field of `codepoint` into the atlas if not done yet.
    void EnsureBaked(uint32_t codepoint);
    /// Atlas pixels: one alpha byte per pixel, distance field with 128 on the outline.
    int atlasWidth() const { return atlasWidth_; }
    int atlasHeight() const { return atlasHeight_; }
    const std::vector<uint8_t>& atlasPixels() const { return atlas_; }
    /// The atlas as a texture of `renderer`, created on first call and updated with glyphs
    /// baked since.
    TextureId AtlasTexture(Renderer& renderer);

private:
    Font() = default;
    bool Prepare(float baseSize);

    struct Info;
    std::unique_ptr<Info> info_;
    std::vector<unsigned char> bytes_;
    float baseSize_ = 48;
    float scale_ = 1;  // font units to base pixels
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<uint32_t, FontGlyph> glyphs_;
    mutable std::unordered_map<uint64_t, float> kerning_;
    std::vector<uint8_t> atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    Renderer* textureOwner_ = nullptr;
    TextureId texture_;
    int dirtyTop_ = 0, dirtyBottom_ = 0;  // atlas rows changed since the last upload
};

}  // namespace lumen

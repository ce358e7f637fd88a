/*
 * Parses a TrueType font, lays out its glyphs in one distance-field atlas and uploads that atlas
 * as a texture. Prepare reserves a place for each visible glyph without computing its pixels;
 * EnsureBaked fills the place later and widens the dirty row range, which AtlasTexture uploads and
 * then clears. A glyph must therefore be baked before the AtlasTexture call that is meant to show
 * it. Lookups of unknown codepoints fall back to '?'.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "engine/ui/Font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace lumen {

// Defined here so that the header does not need stb_truetype.
struct Font::Info {
    stbtt_fontinfo font;
};

namespace {

// Distance-field spread: the field fades from the outline to 0 over this many base pixels.
constexpr int SdfPadding = 6;
constexpr unsigned char SdfOnEdge = 128;
constexpr int AtlasWidth = 1024;

}  // namespace

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, float baseSize) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot open '" + path + "'");
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto f = FromMemory(std::move(bytes), baseSize);
    if (!f) Log::Error("Font: '" + path + "' is not a usable TrueType font");
    return f;
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> bytes, float baseSize) {
    if (bytes.size() < 12) return nullptr;
    std::shared_ptr<Font> f(new Font());
    // stb_truetype keeps a pointer into the data instead of copying it, so the font takes the
    // bytes before parsing and must hold them unchanged while info_ is in use.
    f->bytes_ = std::move(bytes);
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->bytes_.data(), offset)) return nullptr;
    if (!f->Prepare(baseSize)) return nullptr;
    return f;
}

bool Font::Prepare(float baseSize) {
    baseSize_ = std::max(4.0f, baseSize);
    stbtt_fontinfo& info = info_->font;
    // The base size is the em size: at 48 pixels, a font of 1000 units per em gets a scale of
    // 0.048.
    scale_ = stbtt_ScaleForMappingEmToPixels(&info, baseSize_);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = asc * scale_;
    descent_ = desc * scale_;
    lineGap_ = gap * scale_;

    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    // Starts at 160 because 127 to 159 are control codes.
    for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    std::vector<uint32_t> visible;
    for (uint32_t cp : codepoints) {
        // Glyph index 0 means the font lacks the character. The two spaces are kept regardless,
        // for their advance.
        if (cp != 32 && cp != 160 && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
        FontGlyph g;
        g.codepoint = cp;
        g.advance = adv * scale_;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, static_cast<int>(cp), scale_, scale_, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            // The same box stbtt_GetCodepointSDF produces: the glyph's pixels plus the padding.
            g.visible = true;
            // A glyph of 10 x 20 pixels gets a box of 22 x 32, its corner moved 6 up and left.
            g.box = {static_cast<float>(x0 - SdfPadding), static_cast<float>(y0 - SdfPadding),
                     static_cast<float>(x1 - x0 + 2 * SdfPadding), static_cast<float>(y1 - y0 + 2 * SdfPadding)};
            visible.push_back(cp);
        }
        glyphs_[cp] = g;
    }
    // Glyph, EnsureBaked and Kerning use '?' for missing codepoints without checking for it, so a
    // font lacking it is refused.
    if (!glyphs_.count('?')) return false;

    // Shelf packing, tallest first so shelves waste little.
    std::sort(visible.begin(), visible.end(),
              [&](uint32_t a, uint32_t b) { return glyphs_[a].box.height > glyphs_[b].box.height; });
    // The border and the 1-pixel gaps keep texture filtering from picking up a neighbouring glyph.
    int x = 1, y = 1, shelf = 0;
    for (uint32_t cp : visible) {
        FontGlyph& g = glyphs_[cp];
        const int w = static_cast<int>(g.box.width), h = static_cast<int>(g.box.height);
        // The shelf is full: at x 1000 a 30-wide glyph would need 1031 of 1024 pixels, so it opens
        // the next shelf, below the tallest glyph of this one.
        if (x + w + 1 > AtlasWidth) { x = 1; y += shelf + 1; shelf = 0; }
        g.atlasX = x;
        g.atlasY = y;
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    // Doubles up to a power of two: y 200 with a shelf of 60 needs 261 rows and gets 512.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;
    atlasWidth_ = AtlasWidth;
    atlasHeight_ = height;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    // Texture coordinates have to wait for the packing, since they depend on the final height.
    for (uint32_t cp : visible) {
        FontGlyph& g = glyphs_[cp];
        g.uv = {static_cast<float>(g.atlasX) / atlasWidth_, static_cast<float>(g.atlasY) / atlasHeight_,
                g.box.width / atlasWidth_, g.box.height / atlasHeight_};
    }
    return true;
}

void Font::EnsureBaked(uint32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) it = glyphs_.find('?');
    FontGlyph& g = it->second;
    if (g.baked || !g.visible) return;
    // Set before the work, so a glyph that yields no pixels is not tried again.
    g.baked = true;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The value changes by 128 / 6, about 21.3, per pixel, so it falls from 128 on the outline to
    // 0 at the edge of the padding.
    unsigned char* pixels = stbtt_GetCodepointSDF(&info_->font, scale_, static_cast<int>(g.codepoint), SdfPadding,
                                                  SdfOnEdge, static_cast<float>(SdfOnEdge) / SdfPadding, &w, &h,
                                                  &xoff, &yoff);
    if (!pixels) return;
    // Copies no more than the place reserved in Prepare, so neighbouring glyphs stay intact.
    const int cw = std::min(w, static_cast<int>(g.box.width));
    const int ch = std::min(h, static_cast<int>(g.box.height));
    for (int row = 0; row < ch; ++row)
        std::memcpy(&atlas_[static_cast<size_t>(g.atlasY + row) * atlasWidth_ + g.atlasX], pixels + row * w, cw);
    stbtt_FreeSDF(pixels, nullptr);
    // An empty range is replaced, not merged, as its 0 would otherwise stretch the upload up to
    // the first row.
    if (dirtyBottom_ <= dirtyTop_) { dirtyTop_ = g.atlasY; dirtyBottom_ = g.atlasY + ch; }
    else { dirtyTop_ = std::min(dirtyTop_, g.atlasY); dirtyBottom_ = std::max(dirtyBottom_, g.atlasY + ch); }
}

const FontGlyph& Font::Glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.at('?');
}

float Font::Kerning(uint32_t left, uint32_t right) const {
    // The left codepoint fills the upper 32 bits, so "AV" and "VA" have separate entries.
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const uint32_t l = HasGlyph(left) ? left : '?';
    const uint32_t r = HasGlyph(right) ? right : '?';
    const float k = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(l), static_cast<int>(r)) * scale_;
    kerning_[key] = k;
    return k;
}

TextureId Font::AtlasTexture(Renderer& renderer) {
    // A texture id belongs to the renderer that made it, so another renderer gets a new texture.
    // That uploads the whole atlas, which leaves no rows dirty.
    if (textureOwner_ != &renderer || !texture_) {
        texture_ = renderer.CreateTexture(atlasWidth_, atlasHeight_, TextureFormat::Alpha8, atlas_.data());
        textureOwner_ = &renderer;
        dirtyTop_ = dirtyBottom_ = 0;
    } else if (dirtyBottom_ > dirtyTop_) {
        // Whole rows are sent, so the source is one contiguous block: dirty rows 40 to 70 upload
        // 30 rows of full width.
        renderer.UpdateTexture(texture_, 0, dirtyTop_, atlasWidth_, dirtyBottom_ - dirtyTop_,
                               &atlas_[static_cast<size_t>(dirtyTop_) * atlasWidth_]);
        dirtyTop_ = dirtyBottom_ = 0;
    }
    return texture_;
}

}  // namespace lumen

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
    f->bytes_ = std::move(bytes);
    f->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(f->bytes_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->bytes_.data(), offset)) return nullptr;
    if (!f->Bake(baseSize)) return nullptr;
    return f;
}

bool Font::Bake(float baseSize) {
    baseSize_ = std::max(4.0f, baseSize);
    stbtt_fontinfo& info = info_->font;
    scale_ = stbtt_ScaleForMappingEmToPixels(&info, baseSize_);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent_ = asc * scale_;
    descent_ = desc * scale_;
    lineGap_ = gap * scale_;

    struct Baked {
        uint32_t cp;
        unsigned char* pixels;
        int w, h, xoff, yoff;
    };
    std::vector<Baked> baked;
    std::vector<uint32_t> codepoints;
    for (uint32_t c = 32; c < 127; ++c) codepoints.push_back(c);
    for (uint32_t c = 160; c < 256; ++c) codepoints.push_back(c);
    for (uint32_t cp : codepoints) {
        if (cp != 32 && cp != 160 && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &adv, &lsb);
        FontGlyph g;
        g.codepoint = cp;
        g.advance = adv * scale_;
        Baked b{cp, nullptr, 0, 0, 0, 0};
        b.pixels = stbtt_GetCodepointSDF(&info, scale_, static_cast<int>(cp), SdfPadding, SdfOnEdge,
                                         static_cast<float>(SdfOnEdge) / SdfPadding, &b.w, &b.h, &b.xoff, &b.yoff);
        if (b.pixels && b.w > 0 && b.h > 0) {
            g.visible = true;
            g.box = {static_cast<float>(b.xoff), static_cast<float>(b.yoff), static_cast<float>(b.w), static_cast<float>(b.h)};
            baked.push_back(b);
        } else if (b.pixels) {
            stbtt_FreeSDF(b.pixels, nullptr);
        }
        glyphs_[cp] = g;
    }
    if (!glyphs_.count('?')) return false;

    // Shelf packing, tallest first so shelves waste little.
    std::vector<size_t> order(baked.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return baked[a].h > baked[b].h; });
    struct Place { int x, y; };
    std::vector<Place> at(baked.size());
    int x = 1, y = 1, shelf = 0;
    for (size_t i : order) {
        if (x + baked[i].w + 1 > AtlasWidth) { x = 1; y += shelf + 1; shelf = 0; }
        at[i] = {x, y};
        x += baked[i].w + 1;
        shelf = std::max(shelf, baked[i].h);
    }
    int height = 1;
    while (height < y + shelf + 1) height *= 2;
    atlasWidth_ = AtlasWidth;
    atlasHeight_ = height;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    for (size_t i = 0; i < baked.size(); ++i) {
        const Baked& b = baked[i];
        for (int row = 0; row < b.h; ++row)
            std::memcpy(&atlas_[static_cast<size_t>(at[i].y + row) * atlasWidth_ + at[i].x], b.pixels + row * b.w, b.w);
        FontGlyph& g = glyphs_[b.cp];
        g.uv = {static_cast<float>(at[i].x) / atlasWidth_, static_cast<float>(at[i].y) / atlasHeight_,
                static_cast<float>(b.w) / atlasWidth_, static_cast<float>(b.h) / atlasHeight_};
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    return true;
}

const FontGlyph& Font::Glyph(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    return glyphs_.at('?');
}

float Font::Kerning(uint32_t left, uint32_t right) const {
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
    if (textureOwner_ != &renderer || !texture_) {
        texture_ = renderer.CreateTexture(atlasWidth_, atlasHeight_, TextureFormat::Alpha8, atlas_.data());
        textureOwner_ = &renderer;
    }
    return texture_;
}

}  // namespace lumen

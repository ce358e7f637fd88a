/*
 * Draws the win-rate chart in software into an RGBA buffer and hands that buffer to the PNG
 * writer. Write calls Draw, which clears the canvas, maps level indexes and rates to pixels, and
 * paints back to front: grid, axis, title, legend, then the curves. Lines, discs and glyphs each
 * work out how much of a pixel they cover and pass that to Blend, the one place where they change
 * pixels. Since later shapes mix with what is already there, the order of the calls decides what
 * ends up on top.
 */
#include "app/lib/DifficultyChart.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PngWriter.h"
#include "engine/ui/Font.h"

namespace lumen {
namespace {
constexpr float kLeft = 64, kRight = 24, kTop = 64, kBottom = 48;  // plot margins, pixels
// The atlas values change by this much, about 21.3, over one pixel at the font's base size. Text
// relies on it to turn a distance into coverage, so it has to match how the atlas was baked.
constexpr float kSdfUnitsPerBasePixel = 128.0f / 6.0f;              // the atlas's distance-field slope
const Color kInk{0.16f, 0.19f, 0.26f};
const Color kGrid{0.88f, 0.90f, 0.94f};
}  // namespace

DifficultyChart::DifficultyChart(int width, int height, std::shared_ptr<Font> font)
    : width_(width), height_(height), font_(std::move(font)), rgba_(static_cast<size_t>(width) * height * 4, 255) {}

// Pixels off the canvas are dropped here, so the shapes need no clipping of their own. Coverage is
// multiplied by the colour's own alpha: black at 0.5 over white gives 255 - 127.5, rounded to 128.
// The canvas itself stays opaque.
void DifficultyChart::Blend(int x, int y, Color c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f) * c.a;
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float channels[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::lround(p[i] + (channels[i] * 255.0f - p[i]) * alpha));
    p[3] = 255;
}

void DifficultyChart::FillRect(int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) Blend(x, y, c, 1);
}

void DifficultyChart::Disc(float cx, float cy, float radius, Color c) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            // Distance is taken from the pixel's centre. With radius 3.5 a pixel is full up to d =
            // 3, half covered at 3.5 and empty from 4, which gives a soft edge one pixel wide.
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            Blend(x, y, c, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
}

void DifficultyChart::Line(float x0, float y0, float x1, float y1, float thickness, Color c) {
    // Coverage from the distance to the segment, so the line is smooth at any slope.
    const float r = thickness * 0.5f;
    const int minX = static_cast<int>(std::min(x0, x1) - r - 1), maxX = static_cast<int>(std::max(x0, x1) + r + 1);
    const int minY = static_cast<int>(std::min(y0, y1) - r - 1), maxY = static_cast<int>(std::max(y0, y1) + r + 1);
    // The lower bound on the squared length avoids a division by zero when both ends are the same
    // point; the line is then drawn as a dot.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // t is the nearest point along the segment, 0 at its start and 1 at its end. The clamp
            // measures pixels beyond an end from that end, which rounds the caps.
            const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
            const float d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
            Blend(x, y, c, std::clamp(r + 0.5f - d, 0.0f, 1.0f));
        }
}

// The pen moves by kerning and advance whether or not anything is drawn, so a measuring call
// returns the same width as the drawing call. Draw uses this to align labels to the right or
// centre them. Without a font the width is 0.
float DifficultyChart::Text(const std::string& text, float x, float y, float size, Color c, bool measureOnly) {
    if (!font_) return 0;
    const float scale = size / font_->baseSize();
    const float pen0 = x;
    uint32_t previous = 0;
    for (unsigned char ch : text) {
        if (previous) x += font_->Kerning(previous, ch) * scale;
        previous = ch;
        // The glyph has to be in the atlas before its box, its texture area and the atlas pixels
        // are read below.
        font_->EnsureBaked(ch);
        const FontGlyph& g = font_->Glyph(ch);
        if (g.visible && !measureOnly) {
            const int w = font_->atlasWidth(), h = font_->atlasHeight();
            const auto& atlas = font_->atlasPixels();
            const float left = x + g.box.x * scale, top = y + g.box.y * scale;
            const float right = left + g.box.width * scale, bottom = top + g.box.height * scale;
            // One output pixel spans kSdfUnitsPerBasePixel / scale distance units, and coverage
            // should go from 0 to 1 over that span. At scale 0.5 that is about 42.7 units, so edge
            // is about 0.023.
            const float edge = scale / kSdfUnitsPerBasePixel;  // coverage per distance unit
            for (int py = static_cast<int>(top); py <= static_cast<int>(bottom); ++py)
                for (int px = static_cast<int>(left); px <= static_cast<int>(right); ++px) {
                    const float u = (px + 0.5f - left) / (right - left), v = (py + 0.5f - top) / (bottom - top);
                    if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                    // Texel centres lie at half positions, so the 0.5 is taken off before
                    // splitting into a whole texel and a fraction.
                    const float ax = (g.uv.x + u * g.uv.width) * w - 0.5f, ay = (g.uv.y + v * g.uv.height) * h - 0.5f;
                    // The upper limit of w - 2 and h - 2 leaves room for the right and lower
                    // neighbours that the blend of four texels reads.
                    const int ix = std::clamp(static_cast<int>(ax), 0, w - 2), iy = std::clamp(static_cast<int>(ay), 0, h - 2);
                    const float fx = std::clamp(ax - ix, 0.0f, 1.0f), fy = std::clamp(ay - iy, 0.0f, 1.0f);
                    auto at = [&](int ox, int oy) { return static_cast<float>(atlas[(iy + oy) * w + ix + ox]); };
                    const float d = (at(0, 0) * (1 - fx) + at(1, 0) * fx) * (1 - fy) + (at(0, 1) * (1 - fx) + at(1, 1) * fx) * fy;
                    // 128 is the glyph's outline and gets half coverage; higher values lie inside.
                    Blend(px, py, c, std::clamp(0.5f + (d - 128.0f) * edge, 0.0f, 1.0f));
                }
        }
        x += g.advance * scale;
    }
    return x - pen0;
}

void DifficultyChart::Draw(const std::string& title, int firstLevel, const std::vector<Series>& series) {
    std::fill(rgba_.begin(), rgba_.end(), 255);
    // The longest series sets the spacing, so a shorter one just ends early.
    size_t count = 0;
    for (const Series& s : series) count = std::max(count, s.winRates.size());
    const float plotW = width_ - kLeft - kRight, plotH = height_ - kTop - kBottom;
    // A single level sits in the middle of the plot, which also avoids dividing by count - 1 = 0.
    auto xAt = [&](size_t i) { return kLeft + (count <= 1 ? plotW / 2 : plotW * static_cast<float>(i) / (count - 1)); };
    // Rows grow downwards, so a rate of 1 lands on the top edge. On a 420 pixel high canvas the
    // plot is 308 high, and a rate of 0.25 gives 64 + 308 * 0.75 = 295.
    auto yAt = [&](double rate) { return kTop + plotH * static_cast<float>(1.0 - std::clamp(rate, 0.0, 1.0)); };

    for (int p = 0; p <= 100; p += 25) {
        const float y = yAt(p / 100.0);
        Line(kLeft, y, kLeft + plotW, y, 1, kGrid);
        const std::string label = std::to_string(p) + "%";
        Text(label, kLeft - 10 - Text(label, 0, 0, 14, kInk, true), y + 5, 14, kInk);
    }
    const size_t every = count > 40 ? 5 : count > 20 ? 2 : 1;
    for (size_t i = 0; i < count; ++i) {
        // With 50 levels from 3 on, every is 5: 3 is labelled as the first, 5 is skipped as only 2
        // away from it, and 10, 15 and so on follow.
        const int number = firstLevel + static_cast<int>(i);
        // The first level always, then round numbers that do not crowd it.
        if (i != 0 && (number % every != 0 || number - firstLevel < static_cast<int>(every))) continue;
        const float x = xAt(i);
        Line(x, kTop + plotH, x, kTop + plotH + 5, 1, kInk);
        const std::string label = std::to_string(number);
        Text(label, x - Text(label, 0, 0, 13, kInk, true) / 2, kTop + plotH + 20, 13, kInk);
    }
    Line(kLeft, kTop + plotH, kLeft + plotW, kTop + plotH, 1.5f, kInk);
    const std::string axis = "level";
    Text(axis, kLeft + plotW / 2 - Text(axis, 0, 0, 14, kInk, true) / 2, height_ - 8.0f, 14, kInk);
    Text(title, kLeft, 34, 20, kInk);

    float legendX = width_ - kRight;
    // The legend is laid out from the right edge leftwards, so walking the series backwards makes
    // it read in their given order. Each entry takes 26 pixels for the line sample and its gap,
    // the text, and 10 to spare.
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        legendX -= Text(it->label, 0, 0, 14, kInk, true) + 36;
        Line(legendX, 29, legendX + 20, 29, 3, it->color);
        Text(it->label, legendX + 26, 34, 14, kInk);
    }
    for (const Series& s : series) {
        for (size_t i = 0; i + 1 < s.winRates.size(); ++i)
            Line(xAt(i), yAt(s.winRates[i]), xAt(i + 1), yAt(s.winRates[i + 1]), 2.5f, s.color);
        // Dots come after the lines of their own series to cover the joints; a series with a
        // single value shows only its dot.
        for (size_t i = 0; i < s.winRates.size(); ++i) Disc(xAt(i), yAt(s.winRates[i]), 3.5f, s.color);
    }
}

bool DifficultyChart::Write(const std::string& path, const std::string& title, int firstLevel, const std::vector<Series>& series) {
    Draw(title, firstLevel, series);
    return PngWriter::Write(path, width_, height_, rgba_);
}

}  // namespace lumen

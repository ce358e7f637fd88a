/*
 * Turns UTF-8 text into glyph quads placed in a box with its origin at the top left and y down.
 * Layout decodes the bytes, breaks the code points into lines, measures the lines and then places
 * glyphs by alignment, scaling font metrics from the base size. Measure and FitFontSize run that
 * same Layout, so their sizes follow the same breaking rules as the placed text.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace lumen {
namespace {

bool IsSpace(uint32_t c) { return c == ' ' || c == 0xA0 || c == '\t'; }

struct Line {
    std::vector<uint32_t> cps;
};

// Width of a run, with kerning; trailing spaces optionally left out.
float RunWidth(const Font& font, const std::vector<uint32_t>& cps, float scale, bool trimTrailing) {
    size_t end = cps.size();
    if (trimTrailing)
        while (end > 0 && IsSpace(cps[end - 1])) --end;
    float w = 0;
    for (size_t i = 0; i < end; ++i) {
        if (i > 0) w += font.Kerning(cps[i - 1], cps[i]) * scale;
        w += font.Glyph(cps[i] == '\t' ? ' ' : cps[i]).advance * scale;
    }
    return w;
}

// Greedy, in one pass: each code point is added first, and a visible one that overflows moves the
// tail after the last space to a new line. With advances of 10 and maxWidth 50, "abc def"
// overflows at "e": the line becomes "abc", the space is dropped and "de" is carried over. A
// maxWidth of 0 or less breaks only at newlines.
std::vector<Line> BreakLines(const Font& font, const std::vector<uint32_t>& cps, float scale, float maxWidth) {
    std::vector<Line> lines;
    Line cur;
    int lastSpace = -1;
    float width = 0;
    auto flush = [&] {
        lines.push_back(std::move(cur));
        cur = Line{};
        lastSpace = -1;
        width = 0;
    };
    for (uint32_t c : cps) {
        if (c == '\r') continue;
        if (c == '\n') { flush(); continue; }
        const uint32_t shown = c == '\t' ? ' ' : c;
        const float kern = cur.cps.empty() ? 0 : font.Kerning(cur.cps.back(), shown) * scale;
        cur.cps.push_back(c);
        width += kern + font.Glyph(shown).advance * scale;
        // Spaces may hang past the edge; the next visible letter decides the break.
        if (IsSpace(c)) { lastSpace = static_cast<int>(cur.cps.size()) - 1; continue; }
        // The small margin absorbs rounding. A lone code point wider than the line stays, since
        // breaking before it would only leave an empty line.
        if (maxWidth <= 0 || width <= maxWidth + 1e-3f || cur.cps.size() < 2) continue;
        std::vector<uint32_t> rest;
        if (lastSpace >= 0) {
            rest.assign(cur.cps.begin() + lastSpace + 1, cur.cps.end());
            cur.cps.resize(lastSpace);
        } else {
            rest.push_back(c);
            cur.cps.pop_back();
        }
        flush();
        cur.cps = std::move(rest);
        // Measured afresh because the first carried letter no longer has kerning with a
        // predecessor. The tail holds no space, so lastSpace may stay at -1.
        width = RunWidth(font, cur.cps, scale, false);
    }
    // Text ending in a newline gets an empty last line; only empty input yields no lines at all.
    if (!cur.cps.empty() || !lines.empty() || !cps.empty()) flush();
    return lines;
}

}  // namespace

std::vector<uint32_t> TextLayout::DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    const size_t n = s.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) { out.push_back(c); ++i; continue; }
        // The lead byte gives the length and the top bits, and each following byte adds six: 0xC3
        // 0xA9 becomes (3 << 6) | 0x29 = 0xE9.
        if ((c >> 5) == 0x6) { extra = 1; cp = c & 0x1F; }
        else if ((c >> 4) == 0xE) { extra = 2; cp = c & 0x0F; }
        else if ((c >> 3) == 0x1E) { extra = 3; cp = c & 0x07; }
        else { out.push_back(0xFFFD); ++i; continue; }
        bool ok = i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // A broken sequence costs one byte only, so a valid character right after it is still
        // decoded.
        if (!ok) { out.push_back(0xFFFD); ++i; continue; }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextLayoutResult TextLayout::Layout(const Font& font, std::string_view text, Vec2 box, const TextLayoutSettings& s) {
    TextLayoutResult r;
    r.fontSize = s.fontSize;
    const float scale = s.fontSize / font.baseSize();
    r.lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * s.lineSpacing;
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    const std::vector<Line> lines = BreakLines(font, cps, scale, s.wrap ? box.x : 0);
    if (lines.empty()) return r;

    // Trailing spaces are left out so that they do not shift centred or right-aligned lines.
    for (const Line& l : lines) r.lineWidths.push_back(RunWidth(font, l.cps, scale, true));
    // The last line counts without line gap or spacing: ascent 30, descent -10 and line height 50
    // give 2 * 50 + 40 = 140 for three lines.
    const float textHeight = (lines.size() - 1) * r.lineHeight + (font.ascent() - font.descent()) * scale;
    r.size = {*std::max_element(r.lineWidths.begin(), r.lineWidths.end()), textHeight};
    float top = 0;
    // Text taller than the box makes top negative, so it sticks out above: on both sides when
    // centred, only there when bottom-aligned.
    if (s.verticalAlign == TextVerticalAlign::Middle) top = (box.y - textHeight) * 0.5f;
    else if (s.verticalAlign == TextVerticalAlign::Bottom) top = box.y - textHeight;
    float blockLeft = box.x;

    for (size_t li = 0; li < lines.size(); ++li) {
        const float lw = r.lineWidths[li];
        float x = 0;
        if (s.align == TextAlign::Center) x = (box.x - lw) * 0.5f;
        else if (s.align == TextAlign::Right) x = box.x - lw;
        blockLeft = std::min(blockLeft, x);
        const float baseline = top + font.ascent() * scale + li * r.lineHeight;
        const auto& cps_ = lines[li].cps;
        for (size_t i = 0; i < cps_.size(); ++i) {
            const uint32_t c = cps_[i] == '\t' ? ' ' : cps_[i];
            if (i > 0) x += font.Kerning(cps_[i - 1] == '\t' ? ' ' : cps_[i - 1], c) * scale;
            const FontGlyph& g = font.Glyph(c);
            // Invisible glyphs move the pen but add no quad, so glyphs may hold fewer entries than
            // the text has code points.
            if (g.visible) {
                LaidGlyph lg;
                lg.codepoint = c;
                lg.line = static_cast<int>(li);
                lg.quad = {x + g.box.x * scale, baseline + g.box.y * scale, g.box.width * scale, g.box.height * scale};
                lg.uv = g.uv;
                r.glyphs.push_back(lg);
            }
            x += g.advance * scale;
        }
    }
    r.origin = {blockLeft, top};
    return r;
}

Vec2 TextLayout::Measure(const Font& font, std::string_view text, float fontSize, float maxWidth, float lineSpacing) {
    TextLayoutSettings s;
    s.fontSize = fontSize;
    s.wrap = maxWidth > 0;
    s.lineSpacing = lineSpacing;
    // A box height of 0 does no harm, as it affects only the vertical placement and not the size.
    return Layout(font, text, {maxWidth, 0}, s).size;
}

float TextLayout::FitFontSize(const Font& font, std::string_view text, Vec2 box, const TextLayoutSettings& s,
                              float minSize, float maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    auto fits = [&](float size) {
        TextLayoutSettings t = s;
        t.fontSize = size;
        TextLayoutResult r = Layout(font, text, box, t);
        return r.size.x <= box.x + 1e-3f && r.size.y <= box.y + 1e-3f;
    };
    if (fits(maxSize)) return maxSize;
    float lo = minSize, hi = maxSize;
    // When even the smallest size overflows, it is returned all the same.
    if (!fits(lo)) return minSize;
    // Each round halves the range: 10 to 72 shrinks to 62 / 16384, about 0.004. lo has passed the
    // test at every point, so the returned size fits.
    for (int i = 0; i < 14; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace lumen

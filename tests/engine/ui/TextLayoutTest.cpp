/*
 * Checks the text path from font to label: glyph data and atlas pixels, UTF-8 decoding, measuring,
 * line breaking, alignment, size fitting, and the label that ties these to a rectangle. Expected
 * widths come from measuring with the same font, not from fixed numbers, so the tests hold for
 * fonts with other metrics. The layout tests share one loaded font, while the label and
 * font-loading tests stand outside that fixture and load their own.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"

namespace lumen {
namespace {

// The font is loaded once for the suite, so glyphs baked by one test can still be in the atlas for
// the next. The assertion in SetUp stops a test before its body runs if loading failed, which lets
// the bodies and Width dereference the font unchecked.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { font = Font::Load(uitest::TestFontPath()); }
    static void TearDownTestSuite() { font.reset(); }
    void SetUp() override { ASSERT_TRUE(font) << "test font missing"; }
    static std::shared_ptr<Font> font;

    float Width(const char* s, float size = 40) { return TextLayout::Measure(*font, s, size).x; }
};
std::shared_ptr<Font> TextLayoutTest::font;

TEST_F(TextLayoutTest, AtlasHoldsAsciiAndLatin1WithTheOutlineAtHalfAlpha) {
    for (uint32_t c : {uint32_t('A'), uint32_t('z'), uint32_t('0'), 0xE9u /* é */, 0xFCu /* ü */}) {
        ASSERT_TRUE(font->HasGlyph(c)) << c;
        EXPECT_TRUE(font->Glyph(c).visible) << c;
    }
    // A space draws nothing but must still move the pen, or words would run together.
    EXPECT_FALSE(font->Glyph(' ').visible);
    EXPECT_GT(font->Glyph(' ').advance, 0);
    // A glyph's centre is inside the letter (above the edge value), its padded corner outside.
    font->EnsureBaked('l');
    // Baking has to come first, since the pixels are read straight from the atlas. The centre of
    // an 'l' lies on its stem, whereas a letter such as 'o' has a hole there.
    const FontGlyph& o = font->Glyph('l');
    ASSERT_TRUE(o.baked);
    const int w = font->atlasWidth();
    // The uv rectangle is a fraction of the atlas, so it is multiplied by the atlas size to get a
    // pixel, then indexed row by row.
    const int cx = static_cast<int>((o.uv.x + o.uv.width / 2) * w);
    const int cy = static_cast<int>((o.uv.y + o.uv.height / 2) * font->atlasHeight());
    EXPECT_GT(font->atlasPixels()[cy * w + cx], 128);
    const int x0 = static_cast<int>(o.uv.x * w), y0 = static_cast<int>(o.uv.y * font->atlasHeight());
    EXPECT_LT(font->atlasPixels()[y0 * w + x0], 64);
}

TEST_F(TextLayoutTest, WidthScalesWithSizeAndAddsUpAdvances) {
    EXPECT_NEAR(Width("Hello", 80), 2 * Width("Hello", 40), 1e-3f);
    EXPECT_GT(Width("Hello world"), Width("Hello"));
    EXPECT_EQ(Width(""), 0);
    // Trailing spaces do not count toward the measured width.
    EXPECT_NEAR(Width("Hi   "), Width("Hi"), 1e-4f);
    // Advances and kerning are stored for the font's base size, so both need the same factor to
    // reach size 40.
    const float scale = 40 / font->baseSize();
    const float sum = (font->Glyph('H').advance + font->Glyph('i').advance) * scale + font->Kerning('H', 'i') * scale;
    EXPECT_NEAR(Width("Hi"), sum, 1e-3f);
}

TEST_F(TextLayoutTest, UnknownCharactersAndBrokenUtf8FallBackInsteadOfVanishing) {
    // C3 A9 carries the bits 3 and 0x29: 3 * 64 + 0x29 = 0xE9. A bad or unfinished sequence gives
    // one U+FFFD, and decoding goes on with the next byte, so the 'y' after FF survives.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9"), (std::vector<uint32_t>{'a', 0xE9}));
    EXPECT_EQ(TextLayout::DecodeUtf8("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));
    EXPECT_EQ(TextLayout::DecodeUtf8("x\xC3"), (std::vector<uint32_t>{'x', 0xFFFD}));  // cut short
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFFy"), (std::vector<uint32_t>{0xFFFD, 'y'}));
    // Outside the atlas: drawn as '?', so the width matches.
    EXPECT_NEAR(Width("\xE2\x82\xAC"), Width("?"), 1e-4f);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndSplitsWordsLongerThanALine) {
    TextLayoutSettings s;
    s.fontSize = 40;
    const float oneWord = Width("Collect");
    // The box has room for "Collect" plus 5 units, so the three words take a line each. The space
    // at a break is left out of the line's width.
    auto r = TextLayout::Layout(*font, "Collect five tokens", {oneWord + 5, 500}, s);
    ASSERT_EQ(r.LineCount(), 3);
    for (float w : r.lineWidths) EXPECT_LE(w, oneWord + 5);
    EXPECT_NEAR(r.lineWidths[0], oneWord, 1e-3f);
    // A word wider than the box breaks between letters; no line is empty.
    auto narrow = TextLayout::Layout(*font, "Survival", {Width("Sur") + 1, 500}, s);
    EXPECT_GE(narrow.LineCount(), 3);
    for (float w : narrow.lineWidths) EXPECT_GT(w, 0);
    // Explicit newlines always break, and wrap off keeps long lines whole.
    s.wrap = false;
    // The box is only 10 wide, so two lines prove that the newline alone caused the break.
    auto lines = TextLayout::Layout(*font, "Quit game?\nAre you sure?", {10, 500}, s);
    EXPECT_EQ(lines.LineCount(), 2);
    EXPECT_NEAR(lines.lineWidths[0], Width("Quit game?"), 1e-3f);
    // Line heights stack: two lines are one line height taller than one.
    const float one = TextLayout::Measure(*font, "A", 40).y;
    EXPECT_NEAR(lines.size.y - one, lines.lineHeight, 1e-3f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    struct Case { TextAlign h; TextVerticalAlign v; float x; float y; };
    const Vec2 box{600, 300};
    TextLayoutSettings s;
    s.fontSize = 40;
    const Vec2 size = TextLayout::Measure(*font, "Ok", 40);
    // The origin is measured from the box's top left with y down, unlike canvas rectangles: Top
    // gives 0 and Bottom gives all the free height.
    const Case cases[] = {
        {TextAlign::Left, TextVerticalAlign::Top, 0, 0},
        {TextAlign::Center, TextVerticalAlign::Middle, (box.x - size.x) / 2, (box.y - size.y) / 2},
        {TextAlign::Right, TextVerticalAlign::Bottom, box.x - size.x, box.y - size.y},
    };
    for (const Case& c : cases) {
        s.align = c.h;
        s.verticalAlign = c.v;
        auto r = TextLayout::Layout(*font, "Ok", box, s);
        EXPECT_NEAR(r.origin.x, c.x, 1e-3f);
        EXPECT_NEAR(r.origin.y, c.y, 1e-3f);
        // Glyph quads sit within the block give or take the distance-field padding.
        for (const LaidGlyph& g : r.glyphs) {
            EXPECT_GE(g.quad.x, c.x - 10);
            EXPECT_LE(g.quad.x + g.quad.width, c.x + size.x + 10);
        }
    }
}

TEST_F(TextLayoutTest, FitFindsTheLargestSizeThatFits) {
    TextLayoutSettings s;
    s.wrap = false;
    const Vec2 box{300, 100};
    // The last two arguments bound the search. The result may be up to half a unit below the true
    // limit, and the lower bound is returned even when the text still overflows at that size, as
    // in the 5 x 5 box.
    const float fitted = TextLayout::FitFontSize(*font, "Stay In Safe Zone", box, s, 8, 120);
    EXPECT_LT(fitted, 120);
    EXPECT_LE(TextLayout::Measure(*font, "Stay In Safe Zone", fitted).x, box.x + 1e-3f);
    EXPECT_GT(TextLayout::Measure(*font, "Stay In Safe Zone", fitted + 0.5f).x, box.x);
    // Nothing fits: the minimum is used; everything fits: the maximum.
    EXPECT_EQ(TextLayout::FitFontSize(*font, "Stay In Safe Zone", {5, 5}, s, 8, 120), 8);
    EXPECT_EQ(TextLayout::FitFontSize(*font, "Hi", {3000, 3000}, s, 8, 120), 120);
}

TEST(TextLabelTest, LabelLaysOutInItsRectAndAutoSizes) {
    uitest::UiScene ui;
    auto& rt = ui.Rect("TXT_Title", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 80});
    auto& label = rt.gameObject().AddComponent<TextLabel>();
    label.font = Font::Load(uitest::TestFontPath());
    ASSERT_TRUE(label.font);
    label.text = "Missing title";
    label.fontSize = 200;
    label.wrap = false;
    EXPECT_GT(label.Layout().size.x, 400);
    label.autoSize = true;
    // The upper limit equals the fixed size used above, so a result under 200 comes from the
    // rectangle and not from the cap.
    label.maxFontSize = 200;
    EXPECT_LE(label.Layout().size.x, 400 + 1e-3f);
    EXPECT_LT(label.Layout().fontSize, 200);
    // Changing the rectangle redoes the layout.
    const float before = label.Layout().fontSize;
    // Both sides double, so a larger size fits; the label has to notice this itself, as nothing
    // tells it to lay out again.
    rt.sizeDelta = {800, 160};
    EXPECT_GT(label.Layout().fontSize, before);
    EXPECT_FALSE(label.raycastTarget);
}

TEST(FontTest, UnreadableFontsAreReportedNotCrashed) {
    // The capture has to exist before the load, or the message would be missed.
    LogCapture capture;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(capture.ContainsText("cannot open"));
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), nullptr);
}

}  // namespace
}  // namespace lumen

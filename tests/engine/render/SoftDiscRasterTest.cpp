/*
 * Checks a software disc rasteriser against a slow per-pixel model, and the worker pool that it
 * draws with. Disc turns a radius, angle and stretch into the coefficients both sides read;
 * Reference blends them in double, while Draw runs the rasteriser and copies out its premultiplied
 * bytes. Results must match the model to within one byte step, and match each other exactly across
 * thread counts and instruction sets. A raster keeps its layer between draws, which one test
 * relies on by drawing twice with the same one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/SoftDiscRaster.h"

namespace lumen {
namespace {

constexpr int W = 100, H = 70;  // not a whole number of tiles or of eight-pixel groups

/// A disc of `radius` pixels turned by `degrees` and stretched `stretch` times along its x.
SoftDisc Disc(float cx, float cy, float radius, float r, float g, float b, float a, float degrees = 0, float stretch = 1,
              float fade = 1) {
    SoftDisc d;
    d.cx = cx;
    d.cy = cy;
    // Local units are pixels here: toLocal undoes the turn, then the stretch.
    const float t = degrees * 3.14159265f / 180.0f, c = std::cos(t), s = std::sin(t);
    // The q terms below expand the squared length of the local offset, so no matrix is needed per
    // pixel. With no turn and a stretch of 2, qxx is 0.25 and qyy is 1: a pixel 10 to the right is
    // at distance 5.
    const float i00 = c / stretch, i10 = -s, i01 = s / stretch, i11 = c;
    d.qxx = i00 * i00 + i10 * i10;
    d.qxy = 2 * (i00 * i01 + i10 * i11);
    d.qyy = i01 * i01 + i11 * i11;
    // Centres the fade on the radius. For radius 5 and fade 1 the edge is 5.5, so cover is 1 up to
    // distance 4.5, one half at 5 and 0 from 5.5 on.
    d.edge = radius + 0.5f * fade;
    d.invFade = 1 / fade;
    // The long half-axis bounds the disc at any angle, provided stretch is at least 1.
    d.halfSquare = d.edge * stretch + 0.25f;
    d.premul[0] = r * a;
    d.premul[1] = g * a;
    d.premul[2] = b * a;
    d.premul[3] = a;
    return d;
}

/// The discs blended one after the other, pixel by pixel, in double.
std::vector<double> Reference(const std::vector<SoftDisc>& discs) {
    std::vector<double> px(static_cast<size_t>(W) * H * 4, 0.0);
    for (const SoftDisc& d : discs)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double ox = x + 0.5 - d.cx, oy = y + 0.5 - d.cy;
                if (std::fabs(ox) > d.halfSquare || std::fabs(oy) > d.halfSquare) continue;
                const double dist = std::sqrt(d.qxx * ox * ox + d.qxy * ox * oy + d.qyy * oy * oy);
                const double cover = std::clamp((d.edge - dist) * d.invFade, 0.0, 1.0);
                double* p = &px[(static_cast<size_t>(y) * W + x) * 4];
                // Colours are premultiplied, so one factor fades all four channels of what lies
                // beneath.
                const double keep = 1 - d.premul[3] * cover;
                for (int c = 0; c < 4; ++c) p[c] = d.premul[c] * cover + p[c] * keep;
            }
    return px;
}

std::vector<uint8_t> Draw(SoftDiscRaster& raster, const std::vector<SoftDisc>& discs, WorkerPool& pool,
                          SoftDiscRaster::Rows* rows = nullptr) {
    const SoftDiscRaster::Rows drawn = raster.Draw(W, H, discs.size(), [&](size_t first, size_t count, SoftDisc* out) {
        for (size_t i = 0; i < count; ++i) out[i] = discs[first + i];
    }, pool);
    if (rows) *rows = drawn;
    // Copies the whole layer, including rows this draw did not report, so a later draw with the
    // same raster cannot change the result.
    return {raster.Layer(), raster.Layer() + static_cast<size_t>(W) * H * 4};
}

/// Overlapping translucent discs of different colours (so order shows), turned and stretched
/// ones, a soft one, ones across the window's edges and the tiles' seams, and
/// ones that draw nothing (off the window, clear).
std::vector<SoftDisc> Scene() {
    return {
        Disc(-40, 30, 5, 1, 1, 1, 1),
        Disc(30, 30, 5, 1, 1, 1, 0),
        Disc(20, 20, 12, 1, 0, 0, 0.8f),
        Disc(28, 24, 12, 0, 0, 1, 0.6f),
        Disc(30, 40, 9, 0, 1, 0, 0.7f, 35, 2.0f),
        Disc(45, 15, 7, 1, 1, 0, 0.9f, 0, 1, 6.0f),
        Disc(40, 50, 10, 0.2f, 0.5f, 1, 0.5f),
        Disc(44, 52, 10, 1, 0.3f, 0.2f, 0.5f, 0, 1, 3),
        Disc(64, 40, 8, 0.3f, 1, 0.6f, 0.9f, 60, 1.5f),
        Disc(70, 20, 10, 1, 0.8f, 0.1f, 0.7f),
        Disc(98, 5, 12, 0.6f, 0.1f, 0.9f, 0.8f),
        Disc(-3, 33, 8, 1, 1, 1, 1),
        Disc(58, 67, 9, 0.5f, 0.5f, 0.5f, 1),
        Disc(15, 48, 1.5f, 1, 1, 1, 1),
        Disc(10, 15.5f, 6, 0, 1, 1, 0.4f),
        Disc(30, 90, 5, 1, 1, 1, 1),
    };
}

TEST(SoftDiscRasterTest, BlendsLikeDrawingEachDiscInTurn) {
    const std::vector<SoftDisc> discs = Scene();
    const std::vector<double> want = Reference(discs);
    SoftDiscRaster raster;
    WorkerPool pool(3);
    const std::vector<uint8_t> got = Draw(raster, discs, pool);
    int worst = 0, lit = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        const int diff = std::abs(got[i] - static_cast<int>(std::lround(want[i] * 255)));
        worst = std::max(worst, diff);
        // Counts alpha bytes only, so each pixel counts once; an empty scene cannot pass.
        lit += (i % 4 == 3 && got[i] > 0) ? 1 : 0;
    }
    EXPECT_GT(lit, 1500);
    EXPECT_LE(worst, 1) << "only rounding apart";
}

TEST(SoftDiscRasterTest, ThreadsAndInstructionSetsGiveTheSamePixels) {
    // Enough discs for several chunks, so the bands gather them from more than one.
    std::vector<SoftDisc> discs;
    // Centres run from -4.5 to 104.5 across and -5.25 to 73.75 down, past all four edges. Alpha
    // stays between 0.3 and 0.9, so a wrong blending order shows.
    for (int i = 0; i < 5000; ++i)
        discs.push_back(Disc(static_cast<float>((i * 37) % 110) - 4.5f, static_cast<float>((i * 53) % 80) - 5.25f,
                             2.0f + (i % 7), (i % 3) / 2.0f, (i % 5) / 4.0f, 1, 0.3f + (i % 4) * 0.2f,
                             static_cast<float>(i % 90), 1.0f + (i % 3) * 0.5f, 1.0f + (i % 2)));
    SoftDiscRaster one;
    WorkerPool alone(0), several(4);
    const std::vector<uint8_t> base = Draw(one, discs, alone);
    SoftDiscRaster raster;
    EXPECT_EQ(Draw(raster, discs, several), base);
    // The switch is static and outlives this test, so it is set back below. The check between must
    // stay an EXPECT: a failing ASSERT would return first.
    SoftDiscRaster::AllowAvx2(false);
    SoftDiscRaster plain;
    EXPECT_EQ(Draw(plain, discs, several), base);
    SoftDiscRaster::AllowAvx2(true);
}

TEST(SoftDiscRasterTest, WritesOnlyTheRowsItReports) {
    SoftDiscRaster raster;
    WorkerPool pool(2);
    SoftDiscRaster::Rows rows;
    // Leaves white in rows 15 to 54, which the smaller draw must clear from the rows it reports.
    Draw(raster, {Disc(30, 35, 20, 1, 1, 1, 1)}, pool, &rows);  // fills most of the layer
    const std::vector<SoftDisc> small = {Disc(30, 20, 3, 1, 0, 0, 1), Disc(30, 24, 3, 0, 1, 0, 1)};
    const std::vector<uint8_t> layer = Draw(raster, small, pool, &rows);
    // Each half square is 3.75, so the two discs span 16.25 to 27.75: rows 16 to 27, with endRow
    // exclusive.
    EXPECT_LE(rows.firstRow, 16);
    EXPECT_GE(rows.endRow, 28);
    EXPECT_LT(rows.endRow - rows.firstRow, 16) << "the bounding rows of the discs, not the window";
    const std::vector<double> want = Reference(small);
    for (int y = rows.firstRow; y < rows.endRow; ++y)
        for (int x = 0; x < W * 4; ++x)
            EXPECT_NEAR(layer[y * W * 4 + x], want[y * W * 4 + x] * 255, 1.0) << "row " << y;
    // Nothing in the window, or nothing to draw: no rows.
    EXPECT_TRUE(raster.Draw(W, H, 1, [](size_t, size_t, SoftDisc* out) { *out = Disc(-40, 20, 5, 1, 1, 1, 1); }, pool).Empty());
    // A NaN centre makes every comparison false, so a test for "too far out" alone would let this
    // disc through.
    EXPECT_TRUE(raster.Draw(W, H, 1, [](size_t, size_t, SoftDisc* out) { *out = Disc(NAN, 20, 5, 1, 1, 1, 1); }, pool).Empty());
}

TEST(WorkerPoolTest, RunsEveryPieceOnceAndWaitsForAll) {
    for (int workers : {0, 1, 5}) {
        WorkerPool pool(workers);
        // One pool serves all four counts in turn, so state left over from a run would show in the
        // next; a count of zero must return too.
        for (size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{1000}}) {
            std::vector<std::atomic<int>> done(count);
            std::atomic<int> badThread{0};
            // The counters are read as soon as Run returns, so it must not return before the last
            // piece ends.
            pool.Run(count, [&](size_t i, int thread) {
                done[i].fetch_add(1);
                if (thread < 0 || thread >= pool.Threads()) badThread.fetch_add(1);
            });
            for (size_t i = 0; i < count; ++i) ASSERT_EQ(done[i].load(), 1) << workers << " workers, piece " << i;
            EXPECT_EQ(badThread.load(), 0);
        }
    }
}

}  // namespace
}  // namespace lumen

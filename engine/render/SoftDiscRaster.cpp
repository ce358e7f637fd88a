/*
 * Turns a batch of discs into RGBA8 pixels in two parallel passes. In the first, DescribeChunk has
 * the caller fill in a run of discs and files the visible ones under the tiles their squares
 * touch. In the second, DrawTile blends each tile in the touched rows in float from those lists
 * and rounds it to bytes. Draw relies on the first pass being complete before the second starts,
 * because the tiles read discs_, spans_ and chunks_ from several threads without changing them.
 */
#include "engine/render/SoftDiscRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define LUMEN_SOFT_DISC_AVX2 1
#endif

namespace lumen {

namespace {

constexpr size_t DiscsPerChunk = 2048;

// Adding a half before the cast truncates rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); }

/// The pixels, on one axis, whose centres lie within `half` of `centre`, clipped to [0, size):
/// [first, last], empty when last < first.
bool PixelSpan(float centre, float half, int size, int& first, int& last) {
    // Pixel i has its centre at i + 0.5. Centre 10 with half 2 gives lo = ceil(7.5) = 8 and hi =
    // floor(11.5) = 11, so pixels 8 to 11.
    const float lo = std::ceil(centre - half - 0.5f), hi = std::floor(centre + half - 0.5f);
    if (!(lo <= hi) || hi < 0.0f || lo > static_cast<float>(size - 1)) return false;  // NaN lands here too
    // Clipped while still float, so a huge disc cannot push the int cast out of range.
    first = static_cast<int>(std::max(lo, 0.0f));
    last = static_cast<int>(std::min(hi, static_cast<float>(size - 1)));
    return true;
}

/// The blend of one row's pixels [x0, x1] (same arithmetic in both forms, so they agree).
__attribute__((always_inline)) inline void BlendRowScalar(const SoftDisc& d, float* row, size_t stride, int x0, int x1, int y,
                                                          int originX) {
    const float oy = (static_cast<float>(y) + 0.5f) - d.cy;
    const float xy = d.qxy * oy, yy = d.qyy * oy * oy;
    float* r = row;
    float* g = row + stride;
    float* b = row + 2 * stride;
    float* a = row + 3 * stride;
    for (int x = x0; x <= x1; ++x) {
        const float ox = (static_cast<float>(x + originX) + 0.5f) - d.cx;
        // Never below zero, which rounding could give a long thin ellipse near its middle.
        const float d2 = std::max(d.qxx * ox * ox + xy * ox + yy, 0.0f);
        // With edge 5 and invFade 1, a distance of 4.25 gives coverage 0.75, anything up to 4
        // gives 1 and anything from 5 on gives 0.
        const float cover = std::min(std::max((d.edge - std::sqrt(d2)) * d.invFade, 0.0f), 1.0f);
        const float keep = 1.0f - d.premul[3] * cover;
        r[x] = d.premul[0] * cover + r[x] * keep;
        g[x] = d.premul[1] * cover + g[x] * keep;
        b[x] = d.premul[2] * cover + b[x] * keep;
        a[x] = d.premul[3] * cover + a[x] * keep;
    }
}

#ifdef LUMEN_SOFT_DISC_AVX2
__attribute__((target("avx2"))) inline void BlendEight(float* p, __m256 colour, __m256 cover, __m256 keep) {
    _mm256_storeu_ps(p, _mm256_add_ps(_mm256_mul_ps(colour, cover), _mm256_mul_ps(_mm256_loadu_ps(p), keep)));
}

/// Eight pixels at a time, in groups that start on multiples of eight so they never run past
/// the tile's last column. The lanes outside the disc's columns lie outside its square, where
/// its coverage is zero, so they keep what they hold. A column's distance terms are the same on
/// every row, so they are worked out once.
__attribute__((target("avx2"))) void BlendRowsAvx2(const SoftDisc& d, int x0, int x1, int y0, int y1, float* rows,
                                                   size_t stride, int rowBegin, int originX) {
    // 64 columns make 8 groups. x0 and x1 count from the tile's left edge, so the arrays below
    // hold enough.
    constexpr int MaxGroups = SoftDiscRaster::TileColumns / 8;
    const __m256 lanes = _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f);
    const __m256 cx = _mm256_set1_ps(d.cx), qxx = _mm256_set1_ps(d.qxx), edge = _mm256_set1_ps(d.edge);
    const __m256 invFade = _mm256_set1_ps(d.invFade), zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    const __m256 pr = _mm256_set1_ps(d.premul[0]), pg = _mm256_set1_ps(d.premul[1]);
    const __m256 pb = _mm256_set1_ps(d.premul[2]), pa = _mm256_set1_ps(d.premul[3]);
    // Columns 5 to 18 give firstGroup 0 and 3 groups, which touch columns 0 to 23.
    const int firstGroup = x0 >> 3, groups = (x1 >> 3) - firstGroup + 1;
    __m256 ox[MaxGroups], oxx[MaxGroups];
    for (int g = 0; g < groups; ++g) {
        // originX is the window column of the tile's left edge: offsets from the disc need window
        // positions, while the buffer is indexed from the tile.
        ox[g] = _mm256_sub_ps(_mm256_add_ps(_mm256_set1_ps(static_cast<float>((firstGroup + g) * 8 + originX)), lanes), cx);
        oxx[g] = _mm256_mul_ps(_mm256_mul_ps(qxx, ox[g]), ox[g]);
    }
    for (int y = y0; y <= y1; ++y) {
        const float oy = (static_cast<float>(y) + 0.5f) - d.cy;
        const __m256 xy = _mm256_set1_ps(d.qxy * oy), yy = _mm256_set1_ps(d.qyy * oy * oy);
        // A buffer row is four planes of `stride` floats, so the next pixel row is 4 × stride
        // floats on, 256 for a 64-column tile.
        float* r = rows + static_cast<size_t>(y - rowBegin) * 4 * stride + firstGroup * 8;
        for (int g = 0; g < groups; ++g, r += 8) {
            // Summed in the same order as in BlendRowScalar. Another grouping could round
            // differently, and the two paths would stop giving the same pixels.
            const __m256 d2 = _mm256_max_ps(_mm256_add_ps(_mm256_add_ps(oxx[g], _mm256_mul_ps(xy, ox[g])), yy), zero);
            __m256 cover = _mm256_mul_ps(_mm256_sub_ps(edge, _mm256_sqrt_ps(d2)), invFade);
            cover = _mm256_min_ps(_mm256_max_ps(cover, zero), one);
            const __m256 keep = _mm256_sub_ps(one, _mm256_mul_ps(pa, cover));
            BlendEight(r, pr, cover, keep);
            BlendEight(r + stride, pg, cover, keep);
            BlendEight(r + 2 * stride, pb, cover, keep);
            BlendEight(r + 3 * stride, pa, cover, keep);
        }
    }
}

/// Four float planes of `width` pixels to RGBA8, rounded to nearest.
__attribute__((target("avx2"))) void ToBytesAvx2(const float* row, size_t stride, int width, uint8_t* out) {
    const __m256 scale = _mm256_set1_ps(255.0f), half = _mm256_set1_ps(0.5f);
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i packed = _mm256_setzero_si256();
        for (int c = 0; c < 4; ++c) {
            const __m256 v = _mm256_min_ps(_mm256_max_ps(_mm256_loadu_ps(row + c * stride + x), zero), one);
            const __m256i byte = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(v, scale), half));
            // Each 32-bit lane is one pixel. Channel c moves up by 8·c bits, which little-endian
            // storage lays out as the bytes r, g, b, a.
            packed = _mm256_or_si256(packed, _mm256_slli_epi32(byte, 8 * c));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * 4), packed);
    }
    // The columns left over when width is no multiple of eight: 20 columns take two groups above
    // and four pixels here.
    for (; x < width; ++x)
        for (int c = 0; c < 4; ++c) out[x * 4 + c] = ToByte(row[c * stride + x]);
}

// The CPU data is initialised before it is queried, since this runs during static initialisation.
bool useAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

}  // namespace

// One flag serves all rasterisers, and worker threads read it without synchronisation, so set it
// only while no Draw is running. Allowing AVX2 has no effect on a processor without it.
void SoftDiscRaster::AllowAvx2(bool allow) {
#ifdef LUMEN_SOFT_DISC_AVX2
    useAvx2 = allow && (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif
}

void SoftDiscRaster::BlendRows(const SoftDisc& d, const Span& span, float* tile, int rowBegin, int rowEnd, int columnBegin,
                               int columnEnd) const {
    const int y0 = std::max(span.y0, rowBegin), y1 = std::min(span.y1, rowEnd - 1);
    // Columns become relative to the tile while rows stay window rows: a span of 60 to 70 in the
    // tile that starts at column 64 becomes 0 to 6. An empty row range needs no test, as the row
    // loops then do nothing.
    const int x0 = std::max(span.x0, columnBegin) - columnBegin, x1 = std::min(span.x1, columnEnd - 1) - columnBegin;
    if (x0 > x1) return;
#ifdef LUMEN_SOFT_DISC_AVX2
    if (useAvx2) {
        BlendRowsAvx2(d, x0, x1, y0, y1, tile, TileColumns, rowBegin, columnBegin);
        return;
    }
#endif
    for (int y = y0; y <= y1; ++y)
        BlendRowScalar(d, tile + static_cast<size_t>(y - rowBegin) * 4 * TileColumns, TileColumns, x0, x1, y, columnBegin);
}

void SoftDiscRaster::DescribeChunk(Chunk& chunk, size_t first, size_t count, const Describe& describe) {
    SoftDisc* discs = discs_.data() + first;
    // Runs on several workers at once for separate ranges, so the callback must allow concurrent
    // calls.
    describe(first, count, discs);
    // Counted, then filed: each tile's discs end up side by side, in drawing order.
    chunk.starts.assign(static_cast<size_t>(tilesX_) * tilesY_ + 1, 0);
    // An empty range to begin with: a chunk with no visible disc keeps it and leaves the minimum
    // and maximum taken in Draw unchanged.
    chunk.firstRow = height_;
    chunk.endRow = 0;
    for (size_t i = 0; i < count; ++i) {
        const SoftDisc& d = discs[i];
        Span& s = spans_[first + i];
        const bool shows = PixelSpan(d.cx, d.halfSquare, width_, s.x0, s.x1) &&
                           PixelSpan(d.cy, d.halfSquare, height_, s.y0, s.y1) &&
                           (d.premul[0] != 0.0f || d.premul[1] != 0.0f || d.premul[2] != 0.0f || d.premul[3] != 0.0f);
        if (!shows) {
            // The empty span tells the filing loop to skip this disc. It must be written, because
            // PixelSpan may have filled one axis and the vector keeps values from earlier draws.
            s = Span{};
            continue;
        }
        chunk.firstRow = std::min(chunk.firstRow, s.y0);
        chunk.endRow = std::max(chunk.endRow, s.y1 + 1);
        for (int ty = s.y0 / TileRows; ty <= s.y1 / TileRows; ++ty)
            for (int tx = s.x0 / TileColumns; tx <= s.x1 / TileColumns; ++tx) ++chunk.starts[ty * tilesX_ + tx + 1];
    }
    // Counts were stored one slot up, so the running sum turns them into start offsets: tiles with
    // 2, 0 and 3 discs give 0, 2, 2, 5.
    for (size_t t = 1; t < chunk.starts.size(); ++t) chunk.starts[t] += chunk.starts[t - 1];
    chunk.entries.resize(chunk.starts.back());
    // Filing advances a copy, because DrawTile still needs the untouched starts to bound each
    // tile's entries.
    chunk.cursor.assign(chunk.starts.begin(), chunk.starts.end() - 1);
    for (size_t i = 0; i < count; ++i) {
        const Span& s = spans_[first + i];
        if (s.x1 < s.x0) continue;
        for (int ty = s.y0 / TileRows; ty <= s.y1 / TileRows; ++ty)
            for (int tx = s.x0 / TileColumns; tx <= s.x1 / TileColumns; ++tx)
                chunk.entries[chunk.cursor[ty * tilesX_ + tx]++] = static_cast<uint32_t>(first + i);
    }
}

void SoftDiscRaster::DrawTile(int tile, float* buffer, Rows within) {
    const int ty = tile / tilesX_, tx = tile % tilesX_;
    // Only rows some disc reaches are drawn. Buffer row 0 therefore stands for r0, which may lie
    // above the tile's own first row.
    const int r0 = std::max(ty * TileRows, within.firstRow), r1 = std::min(ty * TileRows + TileRows, within.endRow);
    const int c0 = tx * TileColumns, c1 = std::min(c0 + TileColumns, width_);
    if (r0 >= r1) return;
    // The thread's buffer still holds the last tile it drew.
    std::fill(buffer, buffer + static_cast<size_t>(r1 - r0) * 4 * TileColumns, 0.0f);
    // Chunks go in batch order and the indices within one ascend, so later discs blend over
    // earlier ones whichever worker filed them.
    for (const Chunk& chunk : chunks_)
        for (uint32_t k = chunk.starts[tile]; k < chunk.starts[tile + 1]; ++k) {
            const uint32_t i = chunk.entries[k];
            BlendRows(discs_[i], spans_[i], buffer, r0, r1, c0, c1);
        }
    for (int y = r0; y < r1; ++y) {
        const float* r = buffer + static_cast<size_t>(y - r0) * 4 * TileColumns;
        // Tiles cover separate bytes of the layer, so threads can write here without locking.
        uint8_t* out = layer_.data() + (static_cast<size_t>(y) * width_ + c0) * 4;
#ifdef LUMEN_SOFT_DISC_AVX2
        if (useAvx2) {
            ToBytesAvx2(r, TileColumns, c1 - c0, out);
            continue;
        }
#endif
        for (int x = 0; x < c1 - c0; ++x)
            for (int c = 0; c < 4; ++c) out[x * 4 + c] = ToByte(r[c * TileColumns + x]);
    }
}

SoftDiscRaster::Rows SoftDiscRaster::Draw(int width, int height, size_t count, const Describe& describe, WorkerPool& pool) {
    if (width <= 0 || height <= 0 || count == 0) return {};
    // The layer is zeroed only when the size changes. Otherwise old rows stay, so callers must use
    // just the returned ones.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        tilesX_ = (width + TileColumns - 1) / TileColumns;
        tilesY_ = (height + TileRows - 1) / TileRows;
        layer_.assign(static_cast<size_t>(width) * height * 4, 0);
    }
    discs_.resize(count);
    spans_.resize(count);
    // Rounded up: 5000 discs make three chunks, the last with 904.
    chunks_.resize((count + DiscsPerChunk - 1) / DiscsPerChunk);
    pool.Run(chunks_.size(), [&](size_t c, int) {
        const size_t first = c * DiscsPerChunk;
        DescribeChunk(chunks_[c], first, std::min(DiscsPerChunk, count - first), describe);
    });
    Rows rows{height, 0};
    for (const Chunk& c : chunks_) {
        rows.firstRow = std::min(rows.firstRow, c.firstRow);
        rows.endRow = std::max(rows.endRow, c.endRow);
    }
    if (rows.Empty()) return {};
    scratch_.resize(pool.Threads());
    // Whole rows of tiles: pixel rows 20 to 40 touch tile rows 1 and 2, which with 20 tiles across
    // is tiles 20 to 59.
    const int firstTile = rows.firstRow / TileRows * tilesX_, endTile = ((rows.endRow - 1) / TileRows + 1) * tilesX_;
    pool.Run(static_cast<size_t>(endTile - firstTile), [&](size_t t, int thread) {
        std::vector<float>& s = scratch_[thread];
        // Allocated on a thread's first tile and then reused. The eight extra floats leave room to
        // move the start up to a 32-byte boundary.
        if (s.empty()) s.resize(static_cast<size_t>(TileRows) * 4 * TileColumns + 8);
        // Groups of eight floats then never straddle two cache lines.
        auto* aligned = reinterpret_cast<float*>((reinterpret_cast<uintptr_t>(s.data()) + 31) & ~uintptr_t{31});
        DrawTile(firstTile + static_cast<int>(t), aligned, rows);
    });
    return rows;
}

}  // namespace lumen

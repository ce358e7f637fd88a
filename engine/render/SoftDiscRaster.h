#pragma once
// Draws large batches of plain discs on the CPU, for drivers that rasterise on the CPU
// anyway: there a driver pays per primitive for set-up and tile binning on the calling
// thread, where this pays only for the pixels, spread over the worker threads.
//
// The discs are blended in order, premultiplied, into a transparent layer, so laying the
// layer over the target with (ONE, ONE_MINUS_SRC_ALPHA) gives what drawing the discs one by
// one would. The window is cut into tiles small enough to stay in the first-level cache; each
// tile belongs to one thread at a time and blends in float, so order and blending are exact
// and only the layer is rounded to bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "engine/render/SoftDisc.h"

namespace lumen {

class SoftDiscRaster {
public:
    /// Fills `out[0..count)` with the discs `first..first+count` of the batch, in order.
    using Describe = std::function<void(size_t first, size_t count, SoftDisc* out)>;

    /// Rows of the layer the last Draw wrote, from the bottom: [firstRow, endRow).
    struct Rows {
        int firstRow = 0, endRow = 0;
        bool Empty() const { return endRow <= firstRow; }
    };

    /// Draws `count` discs into a width × height layer; the rows outside the returned ones
    /// are not written and hold whatever they held. `describe` runs on the pool's threads.
    Rows Draw(int width, int height, size_t count, const Describe& describe, WorkerPool& pool);
    /// RGBA8 premultiplied pixels, rows bottom first, `width` pixels a row.
    const uint8_t* Layer() const { return layer_.data(); }

    /// Whether the AVX2 kernels may be used where the processor has them (the default); the
    /// plain ones give the same pixels.
    static void AllowAvx2(bool allow);

    static constexpr int TileRows = 16, TileColumns = 64;

private:
    /// One run of discs, filed by the tiles they reach.
    struct Chunk {
        std::vector<uint32_t> starts;   ///< per tile, where its discs begin in `entries` (+ the end)
        std::vector<uint32_t> entries;  ///< disc indices, tile by tile
        std::vector<uint32_t> cursor;   ///< where the next disc of each tile goes while filing
        int firstRow = 0, endRow = 0;
    };
    /// The pixels of a disc's square inside the window, inclusive.
    struct Span {
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    };
    void DescribeChunk(Chunk& chunk, size_t first, size_t count, const Describe& describe);
    void DrawTile(int tile, float* buffer, Rows within);
    /// Blends a disc into the tile of rows [rowBegin, rowEnd) and columns [columnBegin,
    /// columnEnd) held at `tile`: four planes (r, g, b, a) of TileColumns floats per row.
    void BlendRows(const SoftDisc& d, const Span& span, float* tile, int rowBegin, int rowEnd, int columnBegin,
                   int columnEnd) const;

    int width_ = 0, height_ = 0, tilesX_ = 0, tilesY_ = 0;
    std::vector<uint8_t> layer_;
    std::vector<SoftDisc> discs_;
    std::vector<Span> spans_;
    std::vector<Chunk> chunks_;
    std::vector<std::vector<float>> scratch_;  ///< one tile of float rows per thread
};

}  // namespace lumen

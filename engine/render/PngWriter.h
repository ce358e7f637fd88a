#pragma once
// Writes RGBA8 images (rows top first) as PNG files.
#include <cstdint>
#include <string>
#include <vector>

namespace lumen {

class PngWriter {
public:
    /// Writes `rgba` (width × height × 4 bytes) to `path`. False, with an error logged, when the
    /// size does not match or the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace lumen

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace lumen {

class Font;

/// The difficulty curve as a picture: one line per grade of its win rate at every level, on a
/// white canvas with a grid, level numbers, percentages and a legend.
class DifficultyChart {
public:
    struct Series {
        std::string label;
        Color color;
        std::vector<double> winRates;  ///< one per level, 0..1
    };

    /// `font` may be null: the chart is then drawn without text.
    DifficultyChart(int width, int height, std::shared_ptr<Font> font);

    /// Draws the chart for levels firstLevel, firstLevel+1, ... (one value per level in every
    /// series) and writes it as a PNG. False when the file cannot be written.
    bool Write(const std::string& path, const std::string& title, int firstLevel, const std::vector<Series>& series);

    /// The drawn pixels (RGBA, rows top first), for a look without a file.
    const std::vector<uint8_t>& pixels() const { return rgba_; }

private:
    void Draw(const std::string& title, int firstLevel, const std::vector<Series>& series);
    void Blend(int x, int y, Color c, float alpha);
    void Disc(float cx, float cy, float radius, Color c);
    void Line(float x0, float y0, float x1, float y1, float thickness, Color c);
    void FillRect(int x0, int y0, int x1, int y1, Color c);
    /// Draws `text` with its left end at x and baseline at y; returns its width. With
    /// `measureOnly` nothing is drawn.
    float Text(const std::string& text, float x, float y, float size, Color c, bool measureOnly = false);

    int width_, height_;
    std::shared_ptr<Font> font_;
    std::vector<uint8_t> rgba_;
};

}  // namespace lumen

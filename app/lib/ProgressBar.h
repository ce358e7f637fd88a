#pragma once
#include <chrono>
#include <cstdio>
#include <string>

namespace lumen {

/// A one-line progress bar with the time left, redrawn in place on a terminal. Written to a
/// file or pipe it prints a plain line at every tenth instead, so logs stay readable.
class ProgressBar {
public:
    ProgressBar(size_t total, std::FILE* out);

    void Advance();
    /// Ends the line.
    void Finish();
    double ElapsedSeconds() const;

    /// "1m05s", "42s": a short duration for people.
    static std::string Duration(double seconds);
    /// The bar text for `done` of `total` after `elapsed` seconds, e.g.
    /// "[#####...............]  120/3600   3%  2m10s left".
    static std::string Line(size_t done, size_t total, double elapsed, int width = 30);

private:
    size_t total_, done_ = 0;
    std::FILE* out_;
    bool terminal_;
    int lastTenth_ = -1;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace lumen

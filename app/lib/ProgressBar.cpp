/*
 * Shows how far a batch of jobs has come and estimates the time left from the pace so far. Each
 * Advance counts one job and formats the line; the kind of output, tested once at construction,
 * decides how often it is printed.
 */
#include "app/lib/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace lumen {

ProgressBar::ProgressBar(size_t total, std::FILE* out)
    : total_(total), out_(out), terminal_(isatty(fileno(out)) != 0), start_(std::chrono::steady_clock::now()) {}

double ProgressBar::ElapsedSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string ProgressBar::Duration(double seconds) {
    // Rounding comes before the choice of unit, so 59.6 gives "1m00s" and not "60s".
    const long s = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600) std::snprintf(buf, sizeof buf, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else if (s >= 60) std::snprintf(buf, sizeof buf, "%ldm%02lds", s / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%lds", s);
    return buf;
}

std::string ProgressBar::Line(size_t done, size_t total, double elapsed, int width) {
    // No jobs at all counts as complete. 30 of 120 after 10 s gives 0.25: 7 of 30 marks, 25%, and
    // 10 / 0.25 - 10 = 30 s left. done must not exceed total, or the dotted part gets a negative
    // length.
    const double fraction = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
    const int filled = static_cast<int>(fraction * width);
    std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
    char buf[96];
    std::snprintf(buf, sizeof buf, " %zu/%zu %3d%%", done, total, static_cast<int>(fraction * 100));
    bar += buf;
    // The rate so far predicts the rest, once enough is done for the rate to mean something.
    if (done >= total) bar += "  done in " + Duration(elapsed);
    else if (done * 100 >= total && done > 0) bar += "  " + Duration(elapsed / fraction - elapsed) + " left";
    return bar;
}

void ProgressBar::Advance() {
    ++done_;
    const std::string line = Line(done_, total_, ElapsedSeconds());
    if (terminal_) {
        // Returns to the line start and erases what a longer previous text would leave behind.
        std::fprintf(out_, "\r%s\033[K", line.c_str());
    } else {
        // With 25 jobs, the 3rd gives 30 / 25 = 1 and prints; the 4th gives 1 again and stays
        // silent.
        const int tenth = total_ == 0 ? 10 : static_cast<int>(done_ * 10 / total_);
        if (tenth == lastTenth_) return;
        lastTenth_ = tenth;
        std::fprintf(out_, "%s\n", line.c_str());
    }
    std::fflush(out_);
}

void ProgressBar::Finish() {
    if (terminal_) std::fprintf(out_, "\n");
    std::fflush(out_);
}

}  // namespace lumen

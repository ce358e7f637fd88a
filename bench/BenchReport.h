#pragma once
// What every side-by-side benchmark ends with: one line per comparison, in a fixed form that
// bench/run-all collects. For costs pass them as peer/lumen so that a higher ratio is better.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace lumen::bench {

inline void PrintCompare(const std::string& name, double lumen, double peer, double ratio, double goal) {
    std::printf("compare %s: lumen=%.4g peer=%.4g ratio=%.3g goal=%.3g\n", name.c_str(), lumen, peer, ratio, goal);
    std::fflush(stdout);
}

/// A cost where lower is better (milliseconds, bytes): the ratio is peer / lumen.
inline void PrintCostCompare(const std::string& name, double lumen, double peer, double goal) {
    PrintCompare(name, lumen, peer, lumen > 0 ? peer / lumen : 0.0, goal);
}

/// A cost against a fixed budget rather than a program: the budget stands in as the peer.
inline void PrintBudget(const std::string& name, double lumen, double budget) {
    PrintCostCompare(name, lumen, budget, 1.0);
}

inline double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double at = p * static_cast<double>(v.size() - 1);
    const size_t i = static_cast<size_t>(at);
    const double f = at - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

}  // namespace lumen::bench

#include <chrono>
#include <ctime>

namespace lumen::bench {

/// CPU time of the whole process. For a step that runs on this thread alone: on a shared
/// machine wall time also counts whatever the others ran meanwhile.
inline double ProcessCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

/// Median over `blocks` of the mean microseconds per call of `fn` (`calls` per block).
template <class Fn>
double MedianMicros(Fn&& fn, int blocks, int calls) {
    std::vector<double> perCall;
    for (int b = 0; b < blocks; ++b) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) fn();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        perCall.push_back(us / calls);
    }
    return Percentile(perCall, 0.5);
}

}  // namespace lumen::bench

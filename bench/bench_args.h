#pragma once
// Command-line flags of the small benchmark programs and how they print
// their figures: one JSON object on standard output for the table script.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tamrel::bench {

using Clock = std::chrono::steady_clock;

inline bool HasFlag(int argc, char** argv, std::string_view flag) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == flag) return true;
    return false;
}

// The number after `flag`, or `fallback` when the flag is absent.
inline double NumberFlag(int argc, char** argv, std::string_view flag, double fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == flag) return std::strtod(argv[i + 1], nullptr);
    return fallback;
}

inline void PrintFigures(std::initializer_list<std::pair<const char*, double>> figures) {
    std::string out = "{";
    for (const auto& [name, value] : figures) {
        if (out.size() > 1) out += ", ";
        char number[64];
        std::snprintf(number, sizeof number, "%.6g", value);
        out += "\"" + std::string(name) + "\": " + number;
    }
    std::puts((out + "}").c_str());
}

// The value below which `share` of the sorted samples lie (nearest rank).
template <class Sorted>
double Percentile(const Sorted& sorted, double share) {
    if (sorted.empty()) return 0;
    auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    if (rank < 1) rank = 1;
    if (rank > sorted.size()) rank = sorted.size();
    return sorted[rank - 1];
}

}  // namespace tamrel::bench

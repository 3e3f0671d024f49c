#pragma once
// The stored lines of a running slot with what follows from their text
// alone, worked out once per run instead of every time a line runs: the
// prepared line, its command word and number, and the partners of block
// lines and the lines of labels as they are first looked for, and the
// integer forms of the lines that have one. The answers
// are exactly those of the scans in block_scan.h over the same lines.
//
// Only the slot's own script thread uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/block_scan.h"
#include "engine/integer_lines.h"
#include "values/expansion_cache.h"

namespace tamrel {

class CompiledScript {
public:
    struct Line {
        bool blank = false;    // the stored line is empty
        std::string prepared;  // comment cut and trimmed
        std::string word;      // the command word, lowered
        int command = -1;      // its place in the command table
        std::string utf8;      // the stored line as the line-start report shows it
        std::unique_ptr<IntegerLine> integer;  // none when the line needs its text
        // What expansion learns of the prepared text, made when it first runs.
        std::unique_ptr<ExpansionCache::Entry> expansion;
    };

    explicit CompiledScript(std::vector<std::string> lines);

    int size() const { return static_cast<int>(lines_.size()); }
    const std::vector<std::string>& lines() const { return lines_; }
    Line& line(int index) { return compiled_[static_cast<size_t>(index)]; }

    BlockMatch forward(int from, BlockKind kind, int64_t depth = 0);
    int backForWhile(int from);
    int label(const std::string& lowered);

private:
    static constexpr size_t kMaxLabels = 4096;

    std::vector<std::string> lines_;
    std::vector<Line> compiled_;
    std::unordered_map<uint64_t, BlockMatch> forward_;  // by line and kind, depth 0 only
    std::unordered_map<int, int> backForWhile_;
    std::unordered_map<std::string, int> labels_;
};

}  // namespace tamrel

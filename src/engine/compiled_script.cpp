/*
 * Builds the per-line data of a script once, in the constructor, and answers block and label
 * lookups through caches filled the first time each is asked for.
 */
#include "engine/compiled_script.h"

#include "engine/command_table.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {

CompiledScript::CompiledScript(std::vector<std::string> lines) : lines_(std::move(lines)) {
    compiled_.reserve(lines_.size());
    for (const std::string& raw : lines_) {
        Line line;
        line.blank = raw.empty();
        line.utf8 = Utf8From1251(raw);
        // Blank lines keep an empty word and command -1, so they match no handler.
        if (!line.blank) {
            line.prepared = PrepareLine(raw);
            line.word = Lower1251(SplitWord(line.prepared, 0));
            line.command = LookupCommand(line.word);
            // Any word starting with ':' is compiled as a label line, whether or not it is the
            // table's ":" entry.
            if (!line.word.empty() && line.word[0] == ':') line.integer = CompileLabelLine();
            else if (line.command >= 0) line.integer = CompileIntegerLine(line.command, line.prepared);
        }
        compiled_.push_back(std::move(line));
    }
}

BlockMatch CompiledScript::forward(int from, BlockKind kind, int64_t depth) {
    // Nonzero depths come only from break and are scanned every time; only depth 0 is cached.
    if (depth != 0) return ScanForward(lines_, from, kind, depth);
    // The kind takes the low 8 bits and the line the bits above. Example: from 3 with
    // BlockKind::While (1) gives 0x301.
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(from)) << 8) | static_cast<uint64_t>(kind);
    if (auto it = forward_.find(key); it != forward_.end()) return it->second;
    return forward_.emplace(key, ScanForward(lines_, from, kind)).first->second;
}

int CompiledScript::backForWhile(int from) {
    if (auto it = backForWhile_.find(from); it != backForWhile_.end()) return it->second;
    // Results of -1 are cached as well, so a missing while is not searched for again.
    return backForWhile_.emplace(from, ScanBackForWhile(lines_, from)).first->second;
}

int CompiledScript::label(const std::string& lowered) {
    if (auto it = labels_.find(lowered); it != labels_.end()) return it->second;
    if (labels_.size() >= kMaxLabels) labels_.clear();  // labels made of changing values
    // Labels not found are cached as -1, and once the limit is reached the whole map is dropped
    // before the new entry goes in.
    return labels_.emplace(lowered, FindLabel(lines_, lowered)).first->second;
}

}  // namespace tamrel

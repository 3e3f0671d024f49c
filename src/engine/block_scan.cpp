/*
 * Finds the partner lines of script blocks by walking the stored lines and reading only each
 * line's lowered command word. ScanForward tracks a nesting depth for one block kind and also
 * counts repeat and for lines passed, which break uses to trim its loop frames. ScanBackForWhile
 * does the same backwards for end_while, FindLabel looks for a label line, and RepeatBalance
 * counts the repeat loops a goto enters or leaves.
 */
#include "engine/block_scan.h"

#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

bool IsOpener(BlockKind kind, std::string_view w) {
    switch (kind) {
        case BlockKind::If: return w == "if" || w == "if_not";
        case BlockKind::While: return w == "while" || w == "while_not";
        case BlockKind::For: return w == "for";
        case BlockKind::Repeat: return w == "repeat";
        // If lines are not counted here, so continue and break inside an if inside a loop still
        // reach the loop's closer.
        case BlockKind::AnyLoop: return w == "while" || w == "while_not" || w == "repeat" || w == "for";
    }
    return false;
}

bool IsCloser(BlockKind kind, std::string_view w) {
    switch (kind) {
        case BlockKind::If: return w == "end_if";
        case BlockKind::While: return w == "end_while";
        case BlockKind::For: return w == "end_for";
        case BlockKind::Repeat: return w == "end_repeat";
        case BlockKind::AnyLoop: return w == "end_while" || w == "end_repeat" || w == "end_for";
    }
    return false;
}

int RepeatStep(std::string_view w) { return w == "repeat" ? 1 : w == "end_repeat" ? -1 : 0; }
int ForStep(std::string_view w) { return w == "for" ? 1 : w == "end_for" ? -1 : 0; }

}  // namespace

std::string BlockWord(std::string_view storedLine) {
    return Lower1251(SplitWord(PrepareLine(storedLine), 0));
}

BlockMatch ScanForward(const std::vector<std::string>& lines, int from, BlockKind kind, int64_t depth) {
    BlockMatch m;
    const int count = static_cast<int>(lines.size());
    for (int i = from + 1; i < count; ++i) {
        const std::string w = BlockWord(lines[static_cast<size_t>(i)]);
        // These counts are taken before the depth test, so the partner line itself is included.
        m.repeatNet += RepeatStep(w);
        m.forNet += ForStep(w);
        if (IsOpener(kind, w)) ++depth;
        else if (IsCloser(kind, w)) --depth;
        else if (kind == BlockKind::If && depth == 0 && w == "else") m.lastElse = i;
        // A scan that starts below 0 (break 0) stops at the first line that
        // does not open a loop.
        if (depth < 0) {
            m.line = i;
            return m;
        }
    }
    // Missing partner: the counts mean nothing.
    return BlockMatch{};
}

int ScanBackForWhile(const std::vector<std::string>& lines, int from) {
    int depth = 0;
    // The depth counts the end_while lines passed that are still open. Example: going back over
    // "end_while" (1), "while" (0) and "while" (-1) returns the second while.
    for (int i = from - 1; i >= 0; --i) {
        const std::string w = BlockWord(lines[static_cast<size_t>(i)]);
        if (w == "while" || w == "while_not") {
            if (--depth < 0) return i;
        } else if (w == "end_while") {
            ++depth;
        }
    }
    return -1;
}

int FindLabel(const std::vector<std::string>& lines, std::string_view label) {
    const std::string wanted = ":" + std::string(label);
    for (size_t i = 0; i < lines.size(); ++i)
        if (LowerLatin(BlockWord(lines[i])) == wanted) return static_cast<int>(i);
    return -1;
}

int RepeatBalance(const std::vector<std::string>& lines, int origin, int target) {
    int balance = 0;
    if (target > origin) {
        // Example: going forward past an end_repeat gives -1, because the jump leaves that loop;
        // going back above a repeat line gives -1 too, because of the negation.
        for (int i = origin + 1; i <= target; ++i) balance += RepeatStep(BlockWord(lines[static_cast<size_t>(i)]));
    } else {
        for (int i = target; i < origin; ++i) balance -= RepeatStep(BlockWord(lines[static_cast<size_t>(i)]));
    }
    return balance;
}

}  // namespace tamrel

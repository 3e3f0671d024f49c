#pragma once
// Scans over the stored lines of a script that find the partner of a block
// line (the end_if of an if, the end_while of a while, ...) and the line of a
// label. Nothing is cached: every scan splits the lines it passes again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

// The lowered command word of a stored line (comment cut, as the run loop
// reads it).
std::string BlockWord(std::string_view storedLine);

// The block kinds a forward scan can look for. AnyLoop counts every loop
// opener and closer: what continue and break look for.
enum class BlockKind { If, While, For, Repeat, AnyLoop };

struct BlockMatch {
    int line = -1;      // the partner line; -1 when the scan ran past the last line
    int lastElse = -1;  // If only: the last else met at depth 0 before the partner
    // Repeat lines minus end_repeat lines, and for lines minus end_for lines,
    // over the lines scanned, the partner included.
    int repeatNet = 0;
    int forNet = 0;
};

// Scans from the line after `from`: an opener of `kind` adds one to the
// depth, a closer takes one away, other lines leave it alone, and the first
// line after which the depth is below 0 is the partner. Only break starts
// with a depth other than 0.
BlockMatch ScanForward(const std::vector<std::string>& lines, int from, BlockKind kind,
                       int64_t depth = 0);

// The while or while_not that an end_while on line `from` closes, scanning
// back towards line 0; -1 when there is none.
int ScanBackForWhile(const std::vector<std::string>& lines, int from);

// The first line whose command word, Latin letters lowered, is ":" + label
// (label already lowered the same way); -1 when there is none.
int FindLabel(const std::vector<std::string>& lines, std::string_view label);

// Repeat lines entered minus repeat lines left by a jump from `origin` to
// `target`: going forward counts the lines after the origin up to the target,
// going back counts the lines from the target up to the line before the
// origin with the signs turned round. Negative when the jump leaves repeat
// loops.
int RepeatBalance(const std::vector<std::string>& lines, int origin, int target);

}  // namespace tamrel

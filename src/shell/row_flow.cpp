/*
 * Places items left to right with a gap between them, starting a new line when the next item would
 * pass the available width. Each finished line, the last one included, is handed to Stretch, which
 * widens stretching items by the line's spare width and shifts later items right. Negative widths
 * and gaps are treated as 0.
 */
#include "shell/row_flow.h"

#include <algorithm>

namespace tamrel {
namespace {

// Shares out the spare width of the line [first, last) among its stretching
// items, in proportion to their shares; the last of them takes the rest.
void Stretch(const std::vector<FlowItem>& items, std::vector<FlowPlace>& places, size_t first, size_t last,
             int spare) {
    int shares = 0;
    // A negative stretch counts as no share.
    for (size_t i = first; i < last; ++i) shares += std::max(items[i].stretch, 0);
    if (shares == 0 || spare <= 0) return;
    int given = 0, sharesSeen = 0, shift = 0;
    for (size_t i = first; i < last; ++i) {
        // Each item moves right by the width already given to stretching items before it on the
        // line.
        places[i].x += shift;
        const int share = std::max(items[i].stretch, 0);
        if (share == 0) continue;
        sharesSeen += share;
        // Cumulative rounding makes the line take up exactly the spare width. For example, spare
        // 10 with shares 1 and 2 gives 10·1/3 = 3, then 10·3/3 = 10, so the widths grow by 3 and
        // 7. The long long product avoids int overflow.
        const int upTo = static_cast<int>(static_cast<long long>(spare) * sharesSeen / shares);
        places[i].width += upTo - given;
        shift += upTo - given;
        given = upTo;
    }
}

}  // namespace

std::vector<FlowPlace> FlowLayout(const std::vector<FlowItem>& items, int available, int gap) {
    available = std::max(available, 0);
    gap = std::max(gap, 0);
    std::vector<FlowPlace> places(items.size());
    size_t lineStart = 0;
    int line = 0, x = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        // Clamping to the available width lets an over-wide item fit on a line by itself.
        const int width = std::clamp(items[i].width, 0, available);
        // The first item of a line is always placed there, even when it does not fit.
        if (i > lineStart && x + width > available) {
            // x still holds the gap after the line's last item, so it is taken back. For example,
            // available 100, gap 4 and widths 30 and 40 give x = 78 and a spare of 26.
            Stretch(items, places, lineStart, i, available - (x - gap));
            lineStart = i;
            ++line;
            x = 0;
        }
        places[i] = {x, line, width};
        x += width + gap;
    }
    if (lineStart < items.size()) Stretch(items, places, lineStart, items.size(), available - (x - gap));
    return places;
}

}  // namespace tamrel

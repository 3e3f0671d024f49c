#pragma once
// Where the controls of a row go: left to right, each as wide as it asks, a
// gap apart, onto a new line when the next one does not fit; controls that
// stretch share what a line leaves over. Pure arithmetic, in pixels; the
// window measures the widths (src/shell/win32/row_layout.h).
#include <vector>

namespace tamrel {

struct FlowItem {
    int width = 0;    // what the control needs to show its text whole
    int stretch = 0;  // its share of a line's spare width (0: none)
};

struct FlowPlace {
    int x = 0;      // from the row's left edge
    int line = 0;   // 0 for the first line
    int width = 0;
    bool operator==(const FlowPlace&) const = default;
};

// One place per item. An item wider than the whole row gets the row's
// width on a line of its own.
std::vector<FlowPlace> FlowLayout(const std::vector<FlowItem>& items, int available, int gap);

}  // namespace tamrel

#pragma once
// Lays controls out from their measured text, so that every caption shows
// whole in every language and at every window size.
//
//   RowLayout row(page, {left, top, right}, gap);
//   row.place({{start}, {pause}, {delay, Fit(delay, L"00000")}, {keys, 60, 1}});
//   row.place({{load}, {save}});            // a new row below the first
//   int bottom = row.bottom();
//
// A cell's width is what the control needs to show its text whole (its
// caption, or a sample text for edits, combo boxes and buttons whose caption
// changes), measured with the control's own font; cells that do not fit on
// the line wrap onto the next one; cells with a stretch share share what a
// line leaves over. The arithmetic is FlowLayout (src/shell/row_flow.h).
#include <windows.h>

#include <string_view>
#include <vector>

namespace tamrel::win32ui {

// The size of a text in the control's own font (one line).
SIZE MeasureText(HWND control, std::wstring_view text);
// The width that shows `text` whole in the control, with the frame of its
// kind (push button, check box, radio button, group box, label, edit box,
// combo box). Without a text, the control's own caption.
int FittingWidth(HWND control, std::wstring_view text = {}, bool useText = false);
// Opens a combo box's list as wide as its widest item (never narrower than
// the box), for a box too narrow to show its longer items whole.
void FitDroppedList(HWND combo);
// The width a list view's column needs to show `title` whole in its header:
// the text and the header's padding of three edges on each side.
int ColumnTitleWidth(HWND listView, std::wstring_view title);
// Height of a one-line control in this font: a button, an edit box, a
// closed combo box.
int LineHeight(HWND control);

struct RowCell {
    HWND control = nullptr;
    int width = 0;    // 0: FittingWidth(control)
    int stretch = 0;  // share of a line's spare width
};

// The sample text a cell is measured with: RowCell{c, Fit(c, L"0000, 0000")}.
inline int Fit(HWND control, std::wstring_view sample) { return FittingWidth(control, sample, true); }

class RowLayout {
public:
    // Rows go inside [left, right) from `top` down; `lineHeight` 0 takes the
    // line height of the first control placed.
    RowLayout(int left, int top, int right, int gap = 3, int lineHeight = 0)
        : left_(left), right_(right), y_(top), gap_(gap), lineHeight_(lineHeight) {}

    // Places the cells as one row (wrapping when needed); the next row goes
    // below it. Returns the row's lines.
    int place(const std::vector<RowCell>& cells);
    // The lines the cells would take, without placing them.
    int lines(const std::vector<RowCell>& cells) const;
    // The y below the rows placed so far.
    int bottom() const { return y_; }
    int lineHeight() const { return lineHeight_; }
    // Leaves `pixels` of room before the next row.
    void skip(int pixels) { y_ += pixels; }

private:
    int left_, right_, y_, gap_, lineHeight_;
};

}  // namespace tamrel::win32ui

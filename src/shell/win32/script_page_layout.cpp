// Where the Script page's controls go, from their measured text: the page is
// laid out again whenever its size or its language changes.
#include "shell/win32/script_page.h"

#include <commctrl.h>

#include <algorithm>

#include "i18n/ui_strings.h"
#include "shell/win32/row_layout.h"

namespace tamrel::win32ui {
namespace {

constexpr int kGap = 2;

// The sample texts of controls whose caption changes as the program runs.
constexpr const wchar_t* kPointSample = L"0000, 0000";
constexpr const wchar_t* kColourSample = L"16777215";
constexpr const wchar_t* kDelaySample = L"0000";
constexpr const wchar_t* kKeySample = L"Space";
// The window list opens wider than its field (its captions are long).
constexpr const wchar_t* kWindowSample = L"Ultima";

// Width of the cells on one line, gaps between them included.
int OneLineWidth(const std::vector<RowCell>& cells) {
    int width = 0;
    for (const RowCell& c : cells) width += (c.width > 0 ? c.width : FittingWidth(c.control)) + kGap;
    return cells.empty() ? 0 : width - kGap;
}

}  // namespace

void ScriptPage::layout() {
    if (!page_) return;
    RECT page;
    GetClientRect(page_, &page);
    const int w = page.right, h = page.bottom;
    if (w <= 0 || h <= 0) return;
    HWND tabs = item(IDC_SLOT_TABS);
    const int line = LineHeight(item(IDC_DELAY));
    const int tabHeight = line + kGap;
    // While the script window is open the tabs, the editor and the file
    // buttons are laid out there.
    if (!scriptWindow_) SetWindowPos(tabs, nullptr, 0, 0, w, tabHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // The buttons of the slot, then those of its file (they move to the
    // script window while it is open).
    RowLayout top(0, tabHeight + 2, w, kGap, line);
    std::vector<RowCell> buttons = {{item(IDC_START)}, {item(IDC_PAUSE)}, {item(IDC_ADD)}, {item(IDC_REMOVE)},
                                    {item(IDC_DELAY), Fit(item(IDC_DELAY), kDelaySample)}, {item(IDC_MS)},
                                    {item(IDC_STEP)}};
    if (!scriptWindow_) buttons.insert(buttons.end(), {{item(IDC_LOAD)}, {item(IDC_SAVE_BUTTON)}});
    top.place(buttons);

    // The point panel's rows; the check boxes take their full captions when
    // they fit on one line, else the short ones (their tooltips hold the full).
    const std::vector<RowCell> pointRow = {{item(IDC_POINT_LABEL)},
                                           {item(IDC_XY), Fit(item(IDC_XY), kPointSample), 1},
                                           {item(IDC_XYABS), Fit(item(IDC_XYABS), kPointSample), 1}};
    const std::vector<RowCell> colourRow = {{item(IDC_COLOR_LABEL)},
                                            {item(IDC_COLOR), Fit(item(IDC_COLOR), kColourSample)},
                                            {item(IDC_DEFINE_COLOR)},
                                            {item(IDC_KEYS), Fit(item(IDC_KEYS), kKeySample), 1},
                                            {item(IDC_ADD_KEY)}};
    auto checkRow = [&](bool full) {
        const int texts[3][2] = {{ui::kCheckInsertXY, ui::kShortInsertXY},
                                 {ui::kCheckInsertXYabs, ui::kShortInsertXYabs},
                                 {ui::kCheckInsertColor, ui::kShortInsertColor}};
        const int ids[3] = {IDC_INSERT_XY, IDC_INSERT_XYABS, IDC_INSERT_COLOR};
        std::vector<RowCell> cells;
        for (int i = 0; i < 3; ++i) cells.push_back({item(ids[i]), Fit(item(ids[i]), text(texts[i][full ? 0 : 1]))});
        cells.push_back({item(IDC_WINLIST_BUTTON)});
        cells.push_back({item(IDC_WINLIST), Fit(item(IDC_WINLIST), kWindowSample), 1});
        return cells;
    };

    // The grid stands beside the panel when both find room, else below it.
    const int panelWidth = std::max({OneLineWidth(pointRow), OneLineWidth(colourRow), OneLineWidth(checkRow(false))});
    HWND grid = item(IDC_VARIABLES);
    const int nameTitle = ColumnTitleWidth(grid, text(ui::kGridName));
    const int valueTitle = ColumnTitleWidth(grid, text(ui::kGridValue));
    const int gridFrame = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    const int gridMin = std::max(2 * FittingWidth(grid, L"timer 00000", true), nameTitle + valueTitle + gridFrame);
    const bool gridBeside = w - panelWidth - kGap >= gridMin;
    const int gridWidth = gridBeside ? std::clamp(w / 3, gridMin, w - panelWidth - kGap) : std::min(gridMin, w / 2);
    const int panelRight = gridBeside ? w - gridWidth - kGap : w;
    const bool fullChecks = OneLineWidth(checkRow(true)) <= panelRight;
    const int checkTexts[3][2] = {{IDC_INSERT_XY, fullChecks ? ui::kCheckInsertXY : ui::kShortInsertXY},
                                  {IDC_INSERT_XYABS, fullChecks ? ui::kCheckInsertXYabs : ui::kShortInsertXYabs},
                                  {IDC_INSERT_COLOR, fullChecks ? ui::kCheckInsertColor : ui::kShortInsertColor}};
    for (const auto& [id, number] : checkTexts) setControlText(id, text(number));

    // The panel's height, counted before anything is placed: its lines.
    RowLayout count(0, 0, panelRight, kGap, line);
    const auto checks = checkRow(fullChecks);
    const int panelLines = count.lines(pointRow) + count.lines(colourRow) + count.lines(checks);
    const int panelHeight = panelLines * (line + kGap);
    const int gaugeHeight = std::max(4, line / 3);
    const int editorTop = top.bottom();
    const int editorHeight = std::max(line + line / 2, h - editorTop - gaugeHeight - 2 * kGap - panelHeight);
    // Without room beside the panel the grid shares the editor's band.
    const int editorWidth = gridBeside ? w : w - gridWidth - kGap;
    if (!scriptWindow_)
        SetWindowPos(item(IDC_EDITOR), nullptr, 0, editorTop, editorWidth, editorHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    const int gaugeTop = editorTop + editorHeight + 1;
    SetWindowPos(item(IDC_GAUGE), nullptr, 0, gaugeTop, w, gaugeHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    const int panelTop = gaugeTop + gaugeHeight + kGap;
    RowLayout panel(0, panelTop, panelRight, kGap, line);
    panel.place(pointRow);
    panel.place(colourRow);
    FitDroppedList(item(IDC_KEYS));
    panel.place(checks);
    const int gridLeft = w - gridWidth;
    const int gridTop = gridBeside ? panelTop : editorTop;
    const int gridBottom = gridBeside ? h : editorTop + editorHeight;
    SetWindowPos(grid, nullptr, gridLeft, gridTop, gridWidth, std::max(line, gridBottom - gridTop),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT inside;
    GetClientRect(grid, &inside);
    // Halves, unless a title needs more than its half.
    const int nameWidth = std::max(nameTitle, std::min<int>(inside.right / 2, inside.right - valueTitle));
    ListView_SetColumnWidth(grid, 0, nameWidth);
    ListView_SetColumnWidth(grid, 1, std::max<int>(inside.right - nameWidth, valueTitle));
}

}  // namespace tamrel::win32ui

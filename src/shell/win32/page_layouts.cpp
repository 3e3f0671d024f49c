// Where the controls of the pages go, from their measured text: every page
// is laid out again whenever its size or its language changes.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "i18n/ui_strings.h"
#include "shell/win32/main_window.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/side_tools_ids.h"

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

// Room beside a group box's frame: half a character.
int Margin(HWND control) { return std::max<int>(2, MeasureText(control, L"0").cx / 2); }

// Width of the cells on one line, gaps between them included.
int OneLineWidth(const std::vector<RowCell>& cells) {
    int width = 0;
    for (const RowCell& c : cells) width += (c.width > 0 ? c.width : FittingWidth(c.control)) + kGap;
    return cells.empty() ? 0 : width - kGap;
}

// Group boxes stacked down a page, full width, as tall as their weights say.
void StackGroups(HWND page, const std::vector<std::pair<int, int>>& groupsAndWeights) {
    RECT r;
    if (!GetClientRect(page, &r) || groupsAndWeights.empty()) return;
    HWND first = GetDlgItem(page, groupsAndWeights.front().first);
    if (!first) return;
    const int margin = Margin(first);
    int total = 0;
    for (const auto& [id, weight] : groupsAndWeights) total += weight;
    const int room = r.bottom - 2 * margin - kGap * static_cast<int>(groupsAndWeights.size() - 1);
    int seen = 0, index = 0;
    for (const auto& [id, weight] : groupsAndWeights) {
        const int y = margin + room * seen / std::max(total, 1) + kGap * index;
        seen += weight;
        const int height = margin + room * seen / std::max(total, 1) + kGap * index - y;
        SetWindowPos(GetDlgItem(page, id), nullptr, margin, y, r.right - 2 * margin, std::max(height, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ++index;
    }
}

// Moves group `lower` down to start below group `upper`, keeping its bottom
// where there is room for it.
void PlaceBelow(HWND page, int upper, int lower) {
    HWND above = GetDlgItem(page, upper), below = GetDlgItem(page, lower);
    RECT a, b;
    if (!above || !below || !GetWindowRect(above, &a) || !GetWindowRect(below, &b)) return;
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&a), 2);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&b), 2);
    const int top = a.bottom + kGap;
    if (b.top >= top) return;
    const int height = std::max<int>(b.bottom - top, MeasureText(below, L"Hj").cy * 2);
    SetWindowPos(below, nullptr, b.left, top, b.right - b.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void MainWindow::layoutOtherPages() {
    StackGroups(pages_[0], {{IDC_CLICKER_GROUP, 92}, {IDC_SCREENSHOT_GROUP, 74}});
    // The clicker's rows may need more than their share of the page: the
    // screenshot group then starts below them.
    if (clicker_) {
        clicker_->layout();
        PlaceBelow(pages_[0], IDC_CLICKER_GROUP, IDC_SCREENSHOT_GROUP);
    }
    StackGroups(pages_[2], {{IDC_ALARM_GROUP, 40}, {IDC_AUTOMOVE_GROUP, 50}, {IDC_GMPAGE_GROUP, 32},
                            {IDC_PANELS_GROUP, 22}, {IDC_RUNLOGIN_GROUP, 54}});
    if (sideTools_) sideTools_->layout();
    if (launcher_) launcher_->layout();
    StackGroups(pages_[3], {{IDC_HOTKEY_GROUP, 1}});
    // The hotkey list fills its group below the caption.
    if (HWND group = item(IDC_HOTKEY_GROUP)) {
        RECT g;
        GetWindowRect(group, &g);
        MapWindowPoints(nullptr, pages_[3], reinterpret_cast<POINT*>(&g), 2);
        const int margin = Margin(group), caption = MeasureText(group, L"Hj").cy;
        SetWindowPos(item(IDC_HOTKEY_LIST), nullptr, g.left + margin, g.top + caption + margin,
                     std::max<int>(g.right - g.left - 2 * margin, 0),
                     std::max<int>(g.bottom - g.top - caption - 2 * margin, 0), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    layoutAddPage();
    fitHeldPage();
}

void MainWindow::layoutAddPage() {
    HWND page = pages_[4];
    RECT r;
    if (!page || !GetClientRect(page, &r)) return;
    struct Row {
        int label, field;
        const wchar_t* sample;
    };
    const Row rows[] = {{IDC_CLIENT_VERSION_LABEL, IDC_CLIENT_VERSION, L"1.26.4b"},
                        {IDC_TAB_SIZE_LABEL, IDC_TAB_SIZE, L"000"},
                        {IDC_DELAY_DEF_LABEL, IDC_DELAY_DEF, kDelaySample},
                        {IDC_EMPTY_DELAY_LABEL, IDC_EMPTY_DELAY, kDelaySample},
                        {IDC_SENDEX_LABEL, IDC_SENDEX, kDelaySample},
                        {IDC_CLICKS_LABEL, IDC_CLICKS, kDelaySample}};
    HWND spin = item(IDC_TAB_SIZE_SPIN);
    const int spinWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int margin = Margin(item(IDC_ENABLE_HK));
    // The fields stand in one column after the widest label when there is
    // room; otherwise each field follows its own label, on the next line
    // when the label leaves it no room.
    int labels = 0, fields = 0;
    for (const Row& row : rows) {
        labels = std::max(labels, FittingWidth(item(row.label)));
        fields = std::max(fields, Fit(item(row.field), row.sample) + (row.field == IDC_TAB_SIZE ? spinWidth + kGap : 0));
    }
    const bool column = labels + kGap + fields <= r.right - 2 * margin;
    RowLayout layout(margin, margin, r.right - margin, kGap);
    for (const Row& row : rows) {
        std::vector<RowCell> cells = {{item(row.label), column ? labels : 0},
                                      {item(row.field), Fit(item(row.field), row.sample)}};
        if (row.field == IDC_TAB_SIZE && spin) cells.push_back({spin, spinWidth});
        layout.place(cells);
    }
    layout.place({{item(IDC_ENABLE_HK)}});
}

void MainWindow::layoutScriptPage() {
    if (!scriptPage_) return;
    RECT page;
    GetClientRect(scriptPage_, &page);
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

/*
 * Lays out group boxes on a page. StackGroups splits the page's client height between the listed
 * groups by weight, leaving a margin around the edges and kPageGap between groups. PlaceBelow then
 * pushes one group down when the group above it outgrew its share.
 */
#include "shell/win32/page_groups.h"

#include <algorithm>

#include "shell/win32/row_layout.h"

namespace tamrel::win32ui {

// Half the width of a "0" in the control's font, at least 2 pixels.
int GroupMargin(HWND control) { return std::max<int>(2, MeasureText(control, L"0").cx / 2); }

void StackGroups(HWND page, const std::vector<std::pair<int, int>>& groupsAndWeights) {
    RECT r;
    if (!GetClientRect(page, &r) || groupsAndWeights.empty()) return;
    HWND first = GetDlgItem(page, groupsAndWeights.front().first);
    if (!first) return;
    const int margin = GroupMargin(first);
    int total = 0;
    for (const auto& [id, weight] : groupsAndWeights) total += weight;
    const int room = r.bottom - 2 * margin - kPageGap * static_cast<int>(groupsAndWeights.size() - 1);
    int seen = 0, index = 0;
    for (const auto& [id, weight] : groupsAndWeights) {
        // Tops and bottoms come from cumulative weights, so rounding errors never add up. Example:
        // room 300 and weights 92 and 74 give the first group a height of 166, and the second
        // group starts 166 plus one gap below it.
        const int y = margin + room * seen / std::max(total, 1) + kPageGap * index;
        seen += weight;
        const int height = margin + room * seen / std::max(total, 1) + kPageGap * index - y;
        SetWindowPos(GetDlgItem(page, id), nullptr, margin, y, r.right - 2 * margin, std::max(height, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ++index;
    }
}

void PlaceBelow(HWND page, int upper, int lower) {
    HWND above = GetDlgItem(page, upper), below = GetDlgItem(page, lower);
    RECT a, b;
    if (!above || !below || !GetWindowRect(above, &a) || !GetWindowRect(below, &b)) return;
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&a), 2);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&b), 2);
    const int top = a.bottom + kPageGap;
    if (b.top >= top) return;
    const int height = std::max<int>(b.bottom - top, MeasureText(below, L"Hj").cy * 2);
    SetWindowPos(below, nullptr, b.left, top, b.right - b.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace tamrel::win32ui

#pragma once
// Group boxes down a page: the room beside their frames, stacking them by
// weight over the page's height, and moving one below another that grew.
//
//   StackGroups(page, {{IDC_CLICKER_GROUP, 92}, {IDC_SCREENSHOT_GROUP, 74}});
//   PlaceBelow(page, IDC_CLICKER_GROUP, IDC_SCREENSHOT_GROUP);
#include <windows.h>

#include <utility>
#include <vector>

namespace tamrel::win32ui {

// The gap between neighbouring groups and rows of a page.
inline constexpr int kPageGap = 2;

// Room beside a group box's frame: half a character of its font.
int GroupMargin(HWND control);

// Group boxes (by id) stacked down the page, full width, as tall as their
// weights say.
void StackGroups(HWND page, const std::vector<std::pair<int, int>>& groupsAndWeights);

// Moves group `lower` down to start below group `upper`, keeping its bottom
// where there is room for it.
void PlaceBelow(HWND page, int upper, int lower);

}  // namespace tamrel::win32ui

#pragma once
// Small helpers over the common controls, shared by every view: check boxes,
// list views in report style, fonts and texts.
//
//   if (Checked(box)) ...;          SetChecked(box, on);
//   SetRowCount(list, 3);           SetCell(list, 0, 1, L"77");
#include <windows.h>

#include <string>

namespace tamrel::win32ui {

// A check box or a push-like button.
bool Checked(HWND box);
void SetChecked(HWND box, bool on);

// The font a window draws with, and giving one to a control.
HFONT FontOf(HWND window);
void SetFont(HWND control, HFONT font);

// A window's text, set only when it differs (no flicker when nothing changed).
void SetTextIfChanged(HWND window, const std::wstring& text);

// Report-style list views: the text of a cell, the number of rows (added or
// taken from the end), a column's title and width.
void SetCell(HWND list, int row, int column, const std::wstring& text);
std::wstring CellText(HWND list, int row, int column);
void SetRowCount(HWND list, int rows);
void SetColumn(HWND list, int column, const std::wstring& title, int width);

}  // namespace tamrel::win32ui

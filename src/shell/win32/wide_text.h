#pragma once
// Text at the edge of the Win32 window: the interface texts are UTF-8 and
// script text is Windows-1251; the controls are wide.
#include <string>
#include <string_view>
#include <vector>

namespace tamrel::win32ui {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromScript(std::string_view text1251);
std::string ScriptFromWide(std::wstring_view text);

// The editor's text as lines (1251) and back, lines joined by CR LF.
std::vector<std::string> ScriptLinesFromWide(std::wstring_view text);
std::wstring WideFromScriptLines(const std::vector<std::string>& lines);

}  // namespace tamrel::win32ui

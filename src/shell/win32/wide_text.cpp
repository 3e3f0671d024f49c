/*
 * Converts text between the wide strings of the Windows controls and the program's two narrow
 * forms: UTF-8 for messages and code page 1251 for scripts and paths. The UTF-8 pair measures the
 * result's length first and converts second. The script pair hands the work to the platform
 * helpers.
 */
#include "shell/win32/wide_text.h"

#include <windows.h>

#include "platform/win32/win32_parts.h"
#include "text/line_parsing.h"

namespace tamrel::win32ui {

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    // With no buffer, the first call only returns the length needed, in characters.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // A length of 0 or less means the conversion failed, and the result is then empty.
    if (n <= 0) return {};
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
    return out;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                      nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring WideFromScript(std::string_view text1251) { return platform::win32::WideFrom1251(text1251); }

std::string ScriptFromWide(std::wstring_view text) { return platform::win32::Cp1251FromWide(text); }

std::vector<std::string> ScriptLinesFromWide(std::wstring_view text) {
    // The text is narrowed to the script code page first and then split into lines by
    // SplitScriptText.
    return SplitScriptText(ScriptFromWide(text));
}

std::wstring WideFromScriptLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // Lines are joined with CRLF and no break follows the last one. An empty list gives an
        // empty string, and one empty line gives an empty string too.
        if (i) joined += "\r\n";
        joined += lines[i];
    }
    return WideFromScript(joined);
}

}  // namespace tamrel::win32ui

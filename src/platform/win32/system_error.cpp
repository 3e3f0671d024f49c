/*
 * Turns a Windows error code into the system's own text, trimmed so it can sit inside a sentence.
 */
#include "platform/win32/system_error.h"

namespace tamrel::platform::win32 {

std::wstring SystemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When the system has no text, for example for code 12345, the reason becomes "error 12345".
    std::wstring reason = n && text ? std::wstring(text, n) : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    // Strips any mix of trailing CR, LF, spaces and full stops, so "Access is denied.\r\n" becomes
    // "Access is denied".
    while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ' ||
                               reason.back() == L'.'))
        reason.pop_back();
    return reason;
}

}  // namespace tamrel::platform::win32

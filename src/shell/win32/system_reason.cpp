/*
 * Tells why a file cannot be written by trying to open it for writing. It returns the system's
 * message for the failure, or an empty string when the open succeeds.
 */
#include "shell/win32/system_reason.h"

#include "platform/win32/system_error.h"
#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {

std::string WhyNotWritable(const std::string& path1251) {
    const std::wstring path = WideFromScript(path1251);
    // The file's existence decides the open: an existing file is opened as it is, and a missing
    // one is created new with delete-on-close.
    const bool exists = GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // A file that is not there is created for the question and goes again.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, exists ? OPEN_EXISTING : CREATE_NEW,
                                    exists ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // GetLastError is read right after the failed CreateFileW, before any other call can change
    // it.
    if (file == INVALID_HANDLE_VALUE) return Utf8FromWide(platform::win32::SystemErrorText(GetLastError()));
    CloseHandle(file);
    return {};
}

}  // namespace tamrel::win32ui

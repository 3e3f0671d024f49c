#pragma once
// The system's open and save dialogs.
#include <windows.h>

#include <optional>
#include <string>

namespace tamrel::win32ui {

struct FileDialogRequest {
    bool save = false;
    std::wstring title;
    std::wstring filter;  // "Text files (*.txt)|*.txt|All files (*.*)|*.*"
    std::wstring folder;  // where it opens
    std::wstring initial;  // the name it shows first
    const wchar_t* defaultExtension = nullptr;
};

// The chosen name, or none when the user cancelled. A save asks before
// replacing a file; an open takes only a file that exists.
std::optional<std::wstring> AskFileName(HWND owner, const FileDialogRequest& request);

}  // namespace tamrel::win32ui

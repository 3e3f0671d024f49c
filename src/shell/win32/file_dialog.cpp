#include "shell/win32/file_dialog.h"

#include <commdlg.h>

#include <algorithm>

namespace tamrel::win32ui {

std::optional<std::wstring> AskFileName(HWND owner, const FileDialogRequest& request) {
    // The dialog's filter separates its parts with NULs and ends with two.
    std::wstring filter = request.filter;
    std::replace(filter.begin(), filter.end(), L'|', L'\0');
    filter.push_back(L'\0');
    wchar_t name[MAX_PATH] = L"";
    lstrcpynW(name, request.initial.c_str(), MAX_PATH);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = name;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrInitialDir = request.folder.c_str();
    ofn.lpstrTitle = request.title.c_str();
    ofn.lpstrDefExt = request.defaultExtension;
    ofn.Flags = request.save ? OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY
                             : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!(request.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn))) return std::nullopt;
    return std::wstring(name);
}

}  // namespace tamrel::win32ui

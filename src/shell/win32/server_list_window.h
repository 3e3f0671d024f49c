#pragma once
// The "Select UO server" window: the client's folder, Reload, Save, Add
// Line, Close and the grid of login servers (mark, address, port,
// description). A click in the mark column toggles the row's "X"; a double
// click on another cell edits it; rows are reordered by dragging.
#include <windows.h>

#include <string>

#include "engine/runtime.h"
#include "shell/server_list.h"

namespace tamrel::win32ui {

inline constexpr const wchar_t* kServerListClass = L"TamrelServerList";

class ServerListWindow {
public:
    ServerListWindow(HINSTANCE instance, HWND main, Runtime& runtime);
    ~ServerListWindow();
    ServerListWindow(const ServerListWindow&) = delete;
    ServerListWindow& operator=(const ServerListWindow&) = delete;

    // Created once, hidden; `folder` is the client's folder.
    bool create(const std::wstring& folder);
    // Shown centred over the main window, inside the screen.
    void show();
    void applyLanguage();

private:
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void layout();
    void fill();
    void reload();
    void save();
    void report(const ServerList::Outcome& outcome);
    LRESULT gridNotice(const NMHDR& hdr);
    void beginEdit(int row, int column);
    void endEdit(bool commit);
    int rowAt(POINT client) const;
    std::string folder() const;
    std::wstring text(int number) const;
    HWND item(int id) const { return GetDlgItem(hwnd_, id); }

    HINSTANCE instance_;
    HWND main_;
    Runtime& runtime_;
    ServerList list_;
    HWND hwnd_ = nullptr;
    HWND grid_ = nullptr;
    HWND tooltip_ = nullptr;
    HWND edit_ = nullptr;  // the box over a cell being edited
    int editRow_ = -1, editColumn_ = -1;
    int dragRow_ = -1;  // the row being dragged, -1 when none
};

}  // namespace tamrel::win32ui

#pragma once
// The hotkeys as the window shows them: the "HotKeys list" box with the 27
// check boxes, their key-text buttons and the per-script list; the "Edit
// HotKeys" tool window that takes the box in, with its edit panel; the
// "Enable HotKeys" box of the "Add" page. It keeps the HotkeyRegistry and
// hands fired hotkeys to the window.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "i18n/messages.h"
#include "shell/hotkey_registry.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/win32/hotkey_system.h"

namespace tamrel::win32ui {

class HotkeysView {
public:
    struct Host {
        HINSTANCE instance = nullptr;
        HWND main = nullptr;
        HWND hotkeyPage = nullptr;  // holds the box and the "Edit HotKeys" button
        HWND addPage = nullptr;     // holds "Enable HotKeys"
        Messages* messages = nullptr;
        SlotController* controller = nullptr;
        SettingsModel* settings = nullptr;
        std::function<void(int entry)> fire;      // a hotkey fired (on the main thread)
        std::function<void()> keyTextsChanged;    // related captions follow the key texts
    };
    explicit HotkeysView(Host host);
    ~HotkeysView();
    HotkeysView(const HotkeysView&) = delete;
    HotkeysView& operator=(const HotkeysView&) = delete;

    void create();
    // After the settings file was read: the switch and every record.
    void loadSettings();
    // WM_HOTKEY of the main window.
    void fired(WPARAM id);
    // The per-script rows follow the tabs.
    void refreshRows();
    void applyLanguage();
    // The key text an entry shows (empty unless registered).
    std::string shownKeyText(int entry) const { return registry_.shownKeyText(entry); }

private:
    static LRESULT CALLBACK PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    LRESULT pane(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool command(int id, int code);
    bool notify(const NMHDR& hdr);
    void switchOn(bool on);
    void boxClicked(int entry);
    void toggleRow(int row);
    void openEditing(int entry, bool fromBox);
    void apply();
    void showEditor(bool on);
    void showEntry(int entry);
    void showAll();
    void storeRecords();
    void layoutPage();
    struct Columns {
        int box = 0, key = 0;
    };
    Columns columns() const;
    int oneLineBoxWidth() const;
    void layoutBox();
    void layoutEditor();
    void scrollPane(int to);
    std::wstring text(int number) const;

    Host host_;
    Win32HotkeySystem system_;
    HotkeyRegistry registry_;
    HWND box_ = nullptr, group_ = nullptr, pane_ = nullptr, inner_ = nullptr, list_ = nullptr;
    HWND editButton_ = nullptr, editor_ = nullptr;
    HWND boxes_[kFixedHotkeyCount] = {}, keyTexts_[kFixedHotkeyCount] = {};
    int rowHeight_ = 18, innerHeight_ = 0, scroll_ = 0;
    int editing_ = -1;
    bool editingFromBox_ = false;
    bool reading_ = false;
};

}  // namespace tamrel::win32ui

#pragma once
// The "Char parameters" window: the character's values refreshed every
// 500 ms, the skills grid, the caption check boxes, the variables, the
// object and target lists and the drink countdown, in one of six
// arrangements; and the main menu's client options and panel settings.
#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/memory_reader.h"
#include "client/record_list.h"
#include "engine/runtime.h"
#include "shell/char_panel.h"
#include "shell/object_lists.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/variable_grid.h"
#include "shell/win32/file_dialog.h"

namespace tamrel::win32ui {

inline constexpr const wchar_t* kCharPanelClass = L"TamrelCharPanel";

class CharPanelView {
public:
    struct Host {
        HINSTANCE instance = nullptr;
        HWND main = nullptr;
        Messages* messages = nullptr;
        SettingsModel* settings = nullptr;
        Runtime* runtime = nullptr;
        SlotController* controller = nullptr;
        ClientMemoryReader* reader = nullptr;  // the one the scripts read through
        RecordList* objects = nullptr;         // the lists the scripts look records up in
        RecordList* targets = nullptr;
        std::function<void(const std::string& text1251)> insertIntoEditor;
        std::function<std::vector<VariableGrid::Row>()> variables;  // the shown slot's
    };
    explicit CharPanelView(Host host);
    ~CharPanelView();
    CharPanelView(const CharPanelView&) = delete;
    CharPanelView& operator=(const CharPanelView&) = delete;

    // Adds the "UO properties" menu and the panel's options to the Settings
    // menu (before its last two items).
    void installMenus(HMENU menuBar);
    void applyLanguage();
    void updateMenuChecks();
    // The lists, check boxes and arrangement from the settings; opens the
    // panel when it is to open at start-up.
    void loadSettings();
    void storeSettings();
    // A main-menu command of the panel; false when it is not one.
    bool command(int id);
    void toggle();
    // The client toggles' check marks from a client just pointed at.
    void readToggles(platform::RawProcess process);
    // Switches one option of the first client window (menu item or hotkey).
    void switchClientToggle(ClientToggle toggle);

private:
    enum List { kObjects = 0, kTargets = 1 };
    static LRESULT CALLBACK PartProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK DescriptionEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                                DWORD_PTR self);
    LRESULT handle(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    bool create();
    HWND add(HWND parent, const wchar_t* cls, DWORD style, int id, DWORD exStyle = 0);
    HWND label(HWND parent);
    HWND listView(HWND parent, int id, int columns);
    void open();
    void close();
    void layout();
    void panelCommand(int id, int code);
    LRESULT notify(const NMHDR& hdr);

    // the display
    void tick();
    void showTexts(const CharPanelTexts& texts);
    void refillVariables();
    CaptionChecks checks() const;
    int drinkSeconds() const;
    std::optional<ClientSource> clientSource() const;

    // the lists
    RecordList& list(List k) { return k == kObjects ? *host_.objects : *host_.targets; }
    HWND listControl(List k) const { return k == kObjects ? objects_ : targets_; }
    void refill(List k);
    int selectedRow(List k) const;
    void selectRow(List k, int row);
    void doubleClick(List k, POINT client);
    void readIdentifier(List k, size_t row);
    void addRecord(List k);
    void deleteRecord(List k);
    FileDialogRequest tableDialog(bool save, int title) const;
    void loadTable(List k);
    void saveTable(List k);
    void beginDescriptionEdit(List k, int row);
    void endDescriptionEdit(bool commit);
    void refuseComma();

    // options
    void setErrorRead(int id);
    void calibrate();
    std::wstring text(int number) const;

    Host host_;
    HWND hwnd_ = nullptr;
    std::array<HWND, kPanelPartCount> parts_{};
    std::vector<HWND> labels_;
    std::array<HWND, 6> layoutButtons_{};
    HWND skills_ = nullptr, variables_ = nullptr, objects_ = nullptr, targets_ = nullptr;
    HWND descriptionEdit_ = nullptr;
    List editList_ = kObjects;
    int editRow_ = -1;
    std::array<int, 2> currentColumn_ = {1, 1};
    List popupList_ = kObjects;
    HMENU uoMenu_ = nullptr, sourceMenu_ = nullptr, errorMenu_ = nullptr;
    std::array<bool, 5> toggleMarks_{};
    CharDisplayTicker ticker_;
    bool skillsFilled_ = false;
};

}  // namespace tamrel::win32ui

#pragma once
// The Script page: the slot tabs, the Start, Pause, Add and Remove buttons,
// the delay, the editor with its font and menu, the gauge, the point panel,
// the window list, the variable grid, the running line's display and the
// separate script window the tabs and the editor move into. It shows the
// state of the SlotController (it is the controller's ScriptPageView) and
// forwards the user's gestures to it; the main window places the page among
// its others and hands it the menu commands that concern it.
//
//   ScriptPage page(host);
//   page.create();                       // the page dialog, a child of host.main
//   SlotController slots(runtime, page, settings);
//   page.setController(&slots);
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"
#include "i18n/messages.h"
#include "platform/platform.h"
#include "shell/script_page_view.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/tab_colours.h"
#include "shell/variable_grid.h"
#include "shell/win32/resource.h"
#include "shell/win32/window_bridge.h"

namespace tamrel::win32ui {

inline constexpr const wchar_t* kScriptWindowClass = L"TamrelScriptWindow";

// Timers the page runs on the main window, whose WM_TIMER hands them on.
inline constexpr UINT_PTR kTabColourTimer = 1, kHintTimer = 2, kRunDisplayTimer = 5;

class ScriptPage final : public ScriptPageView {
public:
    struct Host {
        HINSTANCE instance = nullptr;
        HWND main = nullptr;  // the main window, the page's parent
        HICON icon = nullptr;  // of the script window
        Runtime* runtime = nullptr;
        Messages* messages = nullptr;
        SettingsModel* settings = nullptr;
        WindowBridge* bridge = nullptr;
        std::function<bool()> pageShown;          // the Script page is the page in front
        std::function<void()> showPage;           // brings it to the front
        std::function<void()> recentListChanged;  // the Reopen menu follows the list
        std::function<void()> hotkeyRowsChanged;  // the hotkey list follows the tabs and files
    };

    explicit ScriptPage(Host host);
    ~ScriptPage() override;
    ScriptPage(const ScriptPage&) = delete;
    ScriptPage& operator=(const ScriptPage&) = delete;

    // The page dialog, its editor, tabs, grid, hint and tooltips; false
    // when the dialog could not be made.
    bool create();
    void setController(SlotController* controller) { controller_ = controller; }
    HWND page() const { return page_; }
    HWND editor() const;
    // A control of the page, also while it sits in the script window.
    HWND item(int id) const;
    // Lays the controls out (the page's size or language changed).
    void layout();
    void layoutScriptWindow();
    void applyLanguage();
    // The controls take the settings (start-up).
    void loadSettings();
    // The slot runs handed to the user interface reach the page.
    void attachBridge();

    // ---- what the main window's menus, hotkeys and timers ask ---------------
    void openScript();
    void saveScriptAs();
    void openProcedures();
    // Loads a script into the shown slot; a failure shows in a box.
    void loadWithMessage(const std::string& path1251);
    void chooseFont();
    void toggleScriptWindow();
    void openScriptWindow();
    // The window goes with the program; its place is remembered first.
    void rememberScriptWindowPlace();
    void destroyScriptWindow();
    // While the script window stands in for the main window at start-up.
    bool hidesMainWindow() const;
    // The buttons as the mouse presses them.
    void toggleStart();
    void togglePause();
    // The alarm's start: as the Start button, unless the script runs.
    void startIfStopped();
    // Pointing (Ctrl+A) on this page: the slots are bound to the window under
    // the mouse and the point panel shows the point.
    void pointed(platform::WindowHandle under, platform::Point screen);
    void readColourAtPoint();
    void insertIntoEditor(const std::string& text1251);
    const std::vector<VariableGrid::Row>& variableRows() const { return grid_.rows(); }
    // A run of slot `slot` has ended (posted by the bridge).
    void runEnded(int slot);
    void setTabOwnerDraw(bool on);
    void tickTabColours();
    void tickHint();
    void hideHint();
    // Shows what the shown slot's run reported since the last frame.
    void showRunDisplay();

    // ---- ScriptPageView ------------------------------------------------------
    std::vector<std::string> editorLines() override;
    void setEditorLines(const std::vector<std::string>& lines) override;
    void setEditorState(bool enabled, bool readOnly) override;
    void focusEditor() override;
    std::string pauseText() override;
    void setPauseText(const std::string& text) override;
    bool stepChecked() override;
    void setStepChecked(bool on) override;
    void setStartDown(bool down) override;
    void setPauseEnabled(bool enabled) override;
    void setPauseDown(bool down) override;
    void setGauge(int maximum, int position) override;
    void showCurrentLine(size_t offset, int line) override;
    void tabsChanged() override;
    void showScriptPage() override;
    void clearVariables() override;
    void refillVariables(TScanThread& slot) override;
    void showNotice(const std::string& text) override;
    void errorBox(const std::string& caption, const std::string& text) override;
    void recentListChanged() override;
    void shownFileChanged(const std::string& fileName) override;

private:
    static LRESULT CALLBACK HintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    static UINT_PTR CALLBACK FontDialogHook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK VariableEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK SlotTabsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    INT_PTR handlePage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT scriptWindowMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void command(int id, int code, HWND control);

    std::wstring text(int number) const;
    std::wstring controlText(int id) const;
    void setControlText(int id, const std::wstring& text);
    std::optional<std::wstring> askScriptFile(bool save, int filter, int title, std::wstring_view initial,
                                              const wchar_t* defaultExtension);
    void fillWindowList();
    void chooseWindowFromList();
    void showEditorMenu(POINT screen);
    bool editorReadOnly() const;
    void editorChar(wchar_t c, bool& handled);
    // Makes the font (as the dialog gives it) the editor's and the settings'.
    void storeEditorFont(const LOGFONTW& font, int pointSize, COLORREF colour);
    void applyEditorFont();
    void closeScriptWindow();
    void toggleMainWindowFromScriptWindow();
    void drawSlotTab(const DRAWITEMSTRUCT& item);
    void showHint(const std::wstring& text, bool notice);
    void syncVariableList();
    // The running line's mark stops being a selection the editor acts on.
    void clearRunMark();
    INT_PTR variableListNotice(const NMHDR& hdr);
    void beginVariableEdit(size_t row);
    void endVariableEdit(bool commit);

    Host host_;
    HINSTANCE instance_;
    HWND main_;
    Runtime& runtime_;
    Messages& messages_;
    SettingsModel& settings_;
    WindowBridge& bridge_;
    SlotController* controller_ = nullptr;
    HWND page_ = nullptr;
    HWND scriptWindow_ = nullptr;
    HWND hint_ = nullptr;
    HWND tooltips_ = nullptr;  // hints of the page's controls
    HFONT editorFont_ = nullptr;
    COLORREF editorColour_ = 0;
    TabColouring tabColours_;
    VariableGrid grid_;
    HWND variableEdit_ = nullptr;  // the box over a value being edited
    size_t variableEditRow_ = 0;
    int hoveredTab_ = -1;
    // The selection the running-line display made (start, end); -1 when none.
    DWORD runMarkStart_ = static_cast<DWORD>(-1), runMarkEnd_ = 0;
    int hintTicks_ = 0;
    bool hintIsNotice_ = false;
    std::vector<HWND> windowList_;
    std::vector<std::string> templateCaptions_;
};

}  // namespace tamrel::win32ui

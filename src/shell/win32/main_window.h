#pragma once
// The main window of Tamrel.exe: five pages, the Script page with its slot
// tabs, buttons, editor, gauge, point panel and variable grid, the menus,
// the tray icon and the tab hints. It shows the state of SlotController
// and forwards the user's gestures to it.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/client_memory_values.h"
#include "client/memory_reader.h"
#include "client/tuoassist.h"
#include "engine/runtime.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"
#include "shell/tab_colours.h"
#include "shell/variable_grid.h"
#include "shell/window_sizing.h"
#include "shell/win32/about_window.h"
#include "shell/win32/char_panel_view.h"
#include "shell/win32/clicker_view.h"
#include "shell/win32/focus_keeper.h"
#include "shell/win32/help_window.h"
#include "shell/win32/hotkeys_view.h"
#include "shell/win32/launcher_view.h"
#include "shell/win32/macro_menu.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/window_bridge.h"

namespace tamrel::win32ui {

inline constexpr const wchar_t* kMainWindowClass = L"TamrelMainWindow";
inline constexpr const wchar_t* kCaption = L"Tamrel v2.12";
inline constexpr const wchar_t* kScriptWindowClass = L"TamrelScriptWindow";

class MainWindow final : public ScriptPageView {
public:
    // The hint's timer, which runs only while a hint shows.
    static constexpr UINT_PTR kHintTimerId = 2;
    MainWindow(HINSTANCE instance, Runtime& runtime, Messages& messages, SettingsModel& settings,
               WindowBridge& bridge);
    ~MainWindow() override;

    // The hidden window that hands the focus on (made before this one).
    void setFocusKeeper(FocusKeeper* keeper);
    // Creates the window and runs the start-up sequence; false when the
    // window could not be created.
    bool create(const std::vector<std::string>& args);
    HWND handle() const { return hwnd_; }
    // False when the script window opened at start-up stands in for it.
    bool showAtStart() const;
    HACCEL accelerators() const { return accelerators_; }
    // Lets dialog keys (Tab between controls) work on the pages.
    bool preTranslate(MSG& msg);
    // Stops every run before the runtime goes (after the message loop).
    void finish();
    // What the Macros menu's Record, Stop and Play do (the hotkeys' handlers).
    void recordMacro() { if (macroMenu_) macroMenu_->record(); }
    void stopMacro() { if (macroMenu_) macroMenu_->stop(); }
    void playMacro() { if (macroMenu_) macroMenu_->play(); }
    // None while the runtime has no recorder.
    MacroMenu* macroMenu() { return macroMenu_.get(); }
    // The client reader and the object and target lists the scripts use;
    // the character panel shows and edits them. Given before create().
    void setClientValues(ClientMemoryValues& values, RecordList& objects, RecordList& targets);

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
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK ScriptWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK HintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static INT_PTR CALLBACK PageProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK EditorProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    static UINT_PTR CALLBACK FontDialogHook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK VariableEditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    static LRESULT CALLBACK SlotTabsProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT msg, WPARAM wp, LPARAM lp);
    INT_PTR handlePage(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

    // building
    void createPages();
    void bindBridge();
    void fillFixedLists();
    void createHotkeysAndClicker();
    void createSideTools();
    // The size a page other than Script holds the window at: the smallest,
    // taller where the page's groups need it.
    WindowSize heldSize() const;
    void fitHeldPage();
    void applyLanguage();
    void applySettingsToControls();
    void layoutPages();
    void layoutScriptPage();
    void layoutOtherPages();
    void layoutAddPage();
    HICON makeIcon();

    // commands
    void command(int id);
    void pageCommand(int id, int code, HWND control);
    void toggleOption(int id);
    void chooseLanguage(int id);
    void selectPage(int index);
    std::optional<std::wstring> askScriptFile(bool save, int filter, int title, std::wstring_view initial,
                                              const wchar_t* defaultExtension);
    void openScript();
    void saveScriptAs();
    void openProcedures();
    void loadWithMessage(const std::string& path1251);
    void pointAtCursor();
    void readColourAtPoint();
    void fillWindowList();
    void chooseWindowFromList();
    void showEditorMenu(POINT screen);
    void insertIntoEditor(const std::string& text1251);
    bool editorReadOnly() const;
    void editorChar(wchar_t c, bool& handled);
    void chooseFont();
    // Makes the font (as the dialog gives it) the editor's and the settings'.
    void storeEditorFont(const LOGFONTW& font, int pointSize, COLORREF colour);
    void applyEditorFont();
    void toggleScriptWindow();
    void openScriptWindow();
    void closeScriptWindow();
    void layoutScriptWindow();
    void rememberScriptWindowPlace();
    void toggleMainWindowFromScriptWindow();
    void updateMenuChecks();
    void rebuildRecentMenu();
    void refreshHotkeyList();
    void setTray(bool on);
    void tickTabColours();
    void setTabOwnerDraw(bool on);
    void drawSlotTab(const DRAWITEMSTRUCT& item);
    void showHint(const std::wstring& text, bool notice);
    void hideHint();
    void syncVariableList();
    // Shows what the shown slot's run reported since the last frame.
    // Shows the shown slot's line moves and variable reports; false when
    // there were none.
    bool showRunDisplay();
    void armPendingTimer();
    // The running line's mark stops being a selection the editor acts on.
    void clearRunMark();
    INT_PTR variableListNotice(const NMHDR& hdr);
    void beginVariableEdit(size_t row);
    void endVariableEdit(bool commit);
    void updateCoordsCaption();
    void close();
    void storeScriptPageSize();

    // the character panel (main_char_panel.cpp)
    void createCharPanel();

    // hotkeys (hotkey_actions.cpp)
    void hotkeyFired(int entry);
    void switchClientToggle(ClientToggle toggle);
    void switchToClient();
    void lockAllScripts();
    void copyConsoleText();
    void keyTextsChanged();

    std::wstring text(int number) const;
    HWND item(int id) const;
    std::wstring controlText(int id) const;
    void setControlText(int id, const std::wstring& text);

    HINSTANCE instance_;
    Runtime& runtime_;
    Messages& messages_;
    SettingsModel& settings_;
    WindowBridge& bridge_;
    std::unique_ptr<SlotController> controller_;
    std::unique_ptr<HotkeysView> hotkeys_;
    std::unique_ptr<ClickerView> clicker_;
    std::unique_ptr<LauncherView> launcher_;
    std::unique_ptr<MacroMenu> macroMenu_;
    std::unique_ptr<platform::MessageWindows> assistWindows_;
    std::unique_ptr<client::TUOAssist> uoAssist_;  // after the windows it uses
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<AboutWindow> about_;
    FocusKeeper* focusKeeper_ = nullptr;
    std::unique_ptr<CharPanelView> charPanel_;
    ClientMemoryValues* clientValues_ = nullptr;
    RecordList* lastObjects_ = nullptr;
    RecordList* lastTargets_ = nullptr;
    std::unique_ptr<SideToolsView> sideTools_;
    HWND hwnd_ = nullptr;
    HWND pageTabs_ = nullptr;
    HWND pages_[5] = {};
    HWND scriptPage_ = nullptr;
    HWND hint_ = nullptr;
    HWND tooltips_ = nullptr;  // hints of the Script page's controls
    HWND scriptWindow_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HFONT editorFont_ = nullptr;
    HICON icon_ = nullptr;
    COLORREF editorColour_ = 0;
    int page_ = 1;
    PageSizing sizing_;
    bool holdMinimum_ = false;
    int heldExtra_[5] = {};  // extra height each held page needs
    bool fittingPage_ = false;
    TabColouring tabColours_;
    VariableGrid grid_;
    HWND variableEdit_ = nullptr;  // the box over a value being edited
    size_t variableEditRow_ = 0;
    int hoveredTab_ = -1;
    // The selection the running-line display made (start, end); -1 when none.
    DWORD runMarkStart_ = static_cast<DWORD>(-1), runMarkEnd_ = 0;
    int hintTicks_ = 0;
    bool pendingTimerOn_ = false;
    bool hintIsNotice_ = false;
    bool trayIcon_ = false;
    std::wstring savedCaption_;
    std::vector<HWND> windowList_;
    std::vector<std::string> templateCaptions_;
    bool closing_ = false;
};

}  // namespace tamrel::win32ui

// The frame of the main window: creation and start-up, menus and their
// options, the language, the page-dependent size, the tray icon, closing.
#include "shell/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "engine/scan_thread.h"
#include "i18n/launcher_texts.h"
#include "i18n/language_texts.h"
#include "i18n/ui_strings.h"
#include "platform/win32/win32_message_windows.h"
#include "shell/editor_rules.h"
#include "shell/help_tools.h"
#include "shell/win32/file_dialog.h"
#include "shell/win32/outside_reach_dialog.h"
#include "shell/win32/menu_text.h"
#include "shell/win32/resource.h"
#include "shell/win32/system_reason.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_class.h"
#include "shell/win32/window_text.h"
#include "text/text1251.h"

namespace tamrel::win32ui {
namespace {

// Callback message of the tray icon; handle() reads the mouse message it reports from lp.
constexpr UINT kTrayMessage = WM_USER + 100;
// kHintTimer uses the class's public id so that code outside this file can start the same timer.
constexpr UINT_PTR kTabTimer = 1, kHintTimer = MainWindow::kHintTimerId, kCoordsTimer = 3, kPendingTimer = 4, kDisplayTimer = 5;
// About one frame of a 60 Hz screen: the running line never moves faster.
constexpr UINT kDisplayInterval = 16;

// Menu command -> settings key of a check-mark option.
struct OptionItem {
    int id;
    const char* section;
    const char* key;
};
// toggleOption, updateMenuChecks and command all scan this table. Each id must appear once, or a
// single click would flip two keys or one key twice.
constexpr OptionItem kOptionItems[] = {
    {ID_SAVE_ON_EXIT, "Tamrel", "SaveOnExit"},
    {ID_SHOW_RUNNING, "Tamrel", "ShowRuningScript"},
    {ID_SHOW_FILENAMES, "Tamrel", "ShowScriptNames"},
    {ID_MIN_TO_TRAY, "Tamrel", "MinToTray"},
    {ID_HIDE_ON_MAXIMIZE, "Tamrel", "TamrelHideOnMaximize"},
    {ID_STOP_UNKNOWN, "Tamrel", "StopUnknownCommand"},
    {ID_PAUSE_ON_CLOSE, "Script", "PauseSOnClientClose"},
    {ID_SHOW_PROCESSING, "Script", "ShowScriptProcessing"},
    {ID_SHOW_TIMER, "Script", "ShowTimerVariable"},
    {ID_LOCK_ON_STARTUP, "Script", "LockOnStartup"},
    {ID_SHOW_ALL_WINDOWS, "Tamrel", "ShowAllWindows"},
    {ID_ADD_SPACES, "Script", "Add_Space"},
};

// Menu command -> text number.
constexpr std::pair<int, int> kMenuTexts[] = {
    {ID_NEW, ui::kMenuNew}, {ID_OPEN, ui::kMenuOpen}, {ID_PROC_OPEN, ui::kMenuProcOpen},
    {ID_SAVE, ui::kMenuSave}, {ID_SAVE_AS, ui::kMenuSaveAs}, {ID_PAUSE_CURRENT, ui::kMenuPauseCurrent},
    {ID_PAUSE_ALL, ui::kMenuPauseAll}, {ID_EXIT, ui::kMenuExit}, {ID_EXIT_WO_SAVE, ui::kMenuExitWoSave},
    {ID_MACRO_RECORD, ui::kMenuRecord}, {ID_MACRO_STOP, ui::kMenuRecordStop}, {ID_MACRO_PLAY, ui::kMenuPlay},
    {ID_SAVE_OPTIONS, ui::kMenuSaveOptions}, {ID_SAVE_ON_EXIT, ui::kMenuSaveOnExit},
    {ID_SHOW_RUNNING, ui::kMenuShowRunning}, {ID_SHOW_FILENAMES, ui::kMenuShowFileNames},
    {ID_MIN_TO_TRAY, ui::kMenuMinToTray}, {ID_HIDE_ON_MAXIMIZE, ui::kMenuHideOnMaximize},
    {ID_STOP_UNKNOWN, ui::kMenuStopUnknown}, {ID_PAUSE_ON_CLOSE, ui::kMenuPauseOnClientClose},
    {ID_SHOW_PROCESSING, ui::kMenuShowProcessing}, {ID_SHOW_TIMER, ui::kMenuShowTimer},
    {ID_LOCK_ON_STARTUP, ui::kMenuLockOnStartup}, {ID_SHOW_ALL_WINDOWS, ui::kMenuShowAllWindows},
    {ID_SELECT_UO_SERVER, launcher_text::kSelectServer},
    {ID_FONT, ui::kMenuFont}, {ID_ADD_SPACES, ui::kMenuAddSpaces}, {ID_SEL_COLOR, ui::kMenuSelColor},
    {ID_COORDS_REL, ui::kMenuRelative}, {ID_COORDS_ABS, ui::kMenuAbsolute}, {ID_LANG_DEFAULT, ui::kMenuLangDefault},
    {ID_LANG_RUS, ui::kMenuLangRus}, {ID_LANG_ENG, ui::kMenuLangEng}, {ID_LANG_POR, ui::kMenuLangPor},
    {ID_SCRIPT_HELP, ui::kMenuScriptHelp}, {ID_HISTORY, ui::kMenuHistory}, {ID_ABOUT, ui::kMenuAbout},
};

// Dialog control -> text number.
constexpr std::pair<int, int> kControlTexts[] = {
    {IDC_START, ui::kButtonStart}, {IDC_PAUSE, ui::kButtonPause}, {IDC_MS, ui::kLabelMs}, {IDC_STEP, ui::kCheckStep}, {IDC_POINT_LABEL, ui::kLabelPoint},
    {IDC_COLOR_LABEL, ui::kLabelColor}, {IDC_INSERT_XY, ui::kCheckInsertXY}, {IDC_INSERT_XYABS, ui::kCheckInsertXYabs},
    {IDC_INSERT_COLOR, ui::kCheckInsertColor}, {IDC_LOAD, ui::kButtonLoad}, {IDC_SAVE_BUTTON, ui::kMenuSave},
    {IDC_CLICKER_GROUP, ui::kGroupClicker}, {IDC_SCREENSHOT_GROUP, ui::kGroupScreenshot},
    {IDC_ALARM_GROUP, ui::kGroupAlarm}, {IDC_AUTOMOVE_GROUP, ui::kGroupAutoMove}, {IDC_GMPAGE_GROUP, ui::kGroupGMPage},
    {IDC_RUNLOGIN_GROUP, ui::kGroupRunLogin}, {IDC_HOTKEY_GROUP, ui::kGroupHotkeyList},
    {IDC_CLIENT_VERSION_LABEL, ui::kLabelClientVersion}, {IDC_TAB_SIZE_LABEL, ui::kLabelTabSize},
    {IDC_DELAY_DEF_LABEL, ui::kLabelDefaultDelay}, {IDC_EMPTY_DELAY_LABEL, ui::kLabelEmptyDelay},
    {IDC_SENDEX_LABEL, ui::kLabelSendExDelay}, {IDC_CLICKS_LABEL, ui::kLabelClicksDelay},
    {IDC_ENABLE_HK, ui::kCheckEnableHotkeys},
};

// Both tables follow the tab order. Index 1 is the Script page, and the code below also takes 0
// for the clicker, 2 for "Run and login", 3 for hotkeys and 4 for the add page.
constexpr int kPageDialogs[5] = {IDD_PAGE_GENERAL, IDD_PAGE_SCRIPT, IDD_PAGE_MISC, IDD_PAGE_HOTKEYS, IDD_PAGE_ADD};
constexpr int kPageTexts[5] = {ui::kPageGeneral, ui::kPageScript, ui::kPageMisc, ui::kPageHotkeys, ui::kPageAdd};
// The order is the combo box's index, which applySettingsToControls selects from
// "Client"/"Number". For example, 3 selects "2.0.0".
constexpr const char* kClientVersions[] = {"1.26.4a", "1.26.4b", "1.26.4e", "2.0.0", "2.0.0b",
                                           "2.0.3",   "3.0.0c",  "3.0.0g",  "MU"};

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Runtime& runtime, Messages& messages, SettingsModel& settings,
                       WindowBridge& bridge)
    : instance_(instance), runtime_(runtime), messages_(messages), settings_(settings), bridge_(bridge) {}

// Frees the editor font and the icon that makeIcon drew; both are GDI objects this window owns.
MainWindow::~MainWindow() {
    if (editorFont_) DeleteObject(editorFont_);
    if (icon_) DestroyIcon(icon_);
}

std::wstring MainWindow::text(int number) const { return WideFromUtf8(messages_.text(number)); }

// Looks in the script window first and then in each page in order, so an id present in both
// resolves to the script window's control. Returns null when no window has the id.
HWND MainWindow::item(int id) const {
    if (scriptWindow_)
        if (HWND h = GetDlgItem(scriptWindow_, id)) return h;
    for (HWND page : pages_)
        if (HWND h = page ? GetDlgItem(page, id) : nullptr) return h;
    return nullptr;
}

std::wstring MainWindow::controlText(int id) const {
    HWND h = item(id);
    return h ? WindowText(h) : std::wstring();
}

void MainWindow::setControlText(int id, const std::wstring& value) {
    if (HWND h = item(id)) SetWindowTextW(h, value.c_str());
}

// ---- creation -------------------------------------------------------------------

HICON MainWindow::makeIcon() {
    // A 32 x 32 icon drawn here: a blue disc with a white "T".
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 32, 32);
    HBITMAP mask = CreateBitmap(32, 32, 1, 1, nullptr);
    ReleaseDC(nullptr, screen);
    // If any of the three GDI objects failed, the others are freed and no icon comes back; create
    // then registers the class with a null icon.
    if (!dc || !colour || !mask) {
        if (dc) DeleteDC(dc);
        if (colour) DeleteObject(colour);
        if (mask) DeleteObject(mask);
        return nullptr;
    }
    // Mask first: white pixels stay transparent and the black disc marks what the colour bitmap
    // shows.
    HGDIOBJ old = SelectObject(dc, mask);
    PatBlt(dc, 0, 0, 32, 32, WHITENESS);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    Ellipse(dc, 1, 1, 31, 31);
    SelectObject(dc, colour);
    // The colour bitmap is black outside the disc, so those pixels leave the screen unchanged
    // where the mask is white.
    PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
    HBRUSH blue = CreateSolidBrush(RGB(30, 80, 170));
    SelectObject(dc, blue);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, 1, 1, 32, 32);
    // The "T" is a bar 14 pixels wide and 4 high across the top and a stem 4 pixels wide running
    // from y 8 to 25.
    RECT bar{9, 8, 23, 12}, stem{14, 8, 18, 25};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc, &stem, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The original bitmap goes back into the DC before the brush and the DC are deleted, since a
    // selected object cannot be deleted.
    SelectObject(dc, old);
    DeleteObject(blue);
    DeleteDC(dc);
    // The icon keeps its own copies of the bitmaps, so both are freed right after it is made.
    ICONINFO info{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

void MainWindow::setFocusKeeper(FocusKeeper* keeper) {
    focusKeeper_ = keeper;
    // The targets are built by a callback, so the editor's handle is looked up each time instead
    // of being fixed now.
    if (keeper) keeper->setTargets([this] { return FocusKeeper::Targets{hwnd_, item(IDC_EDITOR)}; });
}

bool MainWindow::create(const std::vector<std::string>& args) {
    icon_ = makeIcon();
    // Registration needs the icon, so makeIcon runs first.
    if (!RegisterWindowClass(instance_, kMainWindowClass, WindowProc, icon_)) return false;
    menu_ = LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_MAINMENU));
    accelerators_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    hwnd_ = CreateWindowExW(WS_EX_ACCEPTFILES | WS_EX_APPWINDOW, kMainWindowClass, kCaption,
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, kMinWindowSize.width,
                            kMinWindowSize.height, nullptr, menu_, instance_, this);
    if (!hwnd_) return false;
    // The Macros menu exists only when the runtime has a recorder; popup 1 of the menu bar is the
    // Macros popup, as applyLanguage also assumes.
    if (runtime_.recorder) {
        macroMenu_ = std::make_unique<MacroMenu>(hwnd_, GetSubMenu(menu_, 1), *runtime_.recorder, settings_, messages_,
                                                 runtime_.platform.files().programFolder());
        macroMenu_->build();
    }
    DragAcceptFiles(hwnd_, TRUE);
    // Pages must exist before the controller, the bridge handlers and every view below, since they
    // all reach controls through item() or pages_.
    createPages();

    // The start-up sequence.
    controller_ = std::make_unique<SlotController>(runtime_, *this, settings_);
    controller_->setBridgeRelease(&bridge_);
    controller_->setWriteFailureReason(WhyNotWritable);
    controller_->setOutsideReachReview([this](const std::vector<OutsideReach>& reach) {
        return ShowOutsideReachReview(hwnd_, ReviewTextsFor(reach, runtime_.messages));
    });
    // The bridge handlers are attached before the first slot is created.
    bindBridge();
    controller_->createFirstSlot();
    setPauseText(runtime_.options.eScriptDelayDef.get());
    tabsChanged();
    // The command line is handled only after the first slot and its tab exist.
    controller_->handleCommandLine(args);
    fillFixedLists();
    controller_->applySettings();
    // This selects an entry in the client-version list, so fillFixedLists has to fill it first.
    applySettingsToControls();
    createHotkeysAndClicker();
    // The UOAssist link has no handlers: it only registers while UOAssist runs.
    assistWindows_ = platform::win32::NewMessageWindows();
    uoAssist_ = std::make_unique<client::TUOAssist>(runtime_.platform, *assistWindows_);
    createCharPanel();
    // Stored 2 maps to base 2000, 4 to 1000 and 8 to 3000. For 99, base 2000 is chosen when the
    // user's primary language id is 0x19, else 1000. Any other value, such as 1, keeps base 0.
    const int stored = settings_.integer("Tamrel", "Language");
    int base = 0;
    if (stored == 2) base = 2000;
    else if (stored == 4) base = 1000;
    else if (stored == 8) base = 3000;
    else if (stored == 99) base = (GetUserDefaultLangID() & 0x3FF) == 0x19 ? 2000 : 1000;
    messages_.setLanguageBase(base);
    applyLanguage();

    // While starting up, selectPage neither records the Script page's size nor moves focus to the
    // editor.
    controller_->setStartingUp(true);
    sizing_.setScriptSize({settings_.integer("Tamrel", "ScriptWidth"), settings_.integer("Tamrel", "ScriptHeight")});
    // The saved position applies only when bit 2 of "SaveWinPosition" is set and both Top and Left
    // are -1 or greater. Only the window moves; it keeps its size.
    if (settings_.bit("Tamrel", "SaveWinPosition", 2) && settings_.integer("Tamrel", "Top") > -1 &&
        settings_.integer("Tamrel", "Left") > -1)
        SetWindowPos(hwnd_, nullptr, settings_.integer("Tamrel", "Left"), settings_.integer("Tamrel", "Top"), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    // Page 1 is the Script page, so this applies the remembered script size and, if recorded,
    // maximises.
    selectPage(1);
    if (settings_.boolean("Tamrel", "MinToTray")) setTray(true);
    if (settings_.bit("Tamrel", "AutoOpenWin", 0)) openScriptWindow();
    if (charPanel_) charPanel_->loadSettings();
    controller_->setStartingUp(false);
    runtime_.random.setSeed(GetTickCount());
    // Slots start only after start-up mode ends and the random seed is set.
    controller_->autoStartSlots();
    // The display's timer sleeps as soon as a tick finds nothing to show;
    // the pending-start and hint timers run only while they have work.
    SetTimer(hwnd_, kDisplayTimer, kDisplayInterval, nullptr);
    help_ = std::make_unique<HelpWindow>(instance_, hwnd_, messages_);
    about_ = std::make_unique<AboutWindow>(instance_, hwnd_, messages_);
    // About shows by itself once for each new version.
    if (AboutDueAtStart(settings_.integer("Tamrel", "Fl"))) {
        settings_.setInteger("Tamrel", "Fl", VersionMarker(kProgramVersion));
        about_->show(false);
    }
    return true;
}

void MainWindow::createPages() {
    // Several rows of page tabs when one row has no room for every caption.
    pageTabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_MULTILINE, 0, 0,
                                kPageControlSize.width, kPageControlSize.height, hwnd_, nullptr, instance_, nullptr);
    // The tab control takes the stock GUI font; the pages come from dialog resources with their
    // own fonts.
    SendMessageW(pageTabs_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    for (int i = 0; i < 5; ++i) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(pageTabs_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
        // Each page is a modeless dialog whose procedure gets this window as its parameter.
        pages_[i] = CreateDialogParamW(instance_, MAKEINTRESOURCEW(kPageDialogs[i]), hwnd_, PageProc,
                                       reinterpret_cast<LPARAM>(this));
    }
    scriptPage_ = pages_[1];
    // Both subclasses carry this window as their data; they rely on the pages created just above.
    SetWindowSubclass(item(IDC_EDITOR), EditorProc, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(item(IDC_SLOT_TABS), SlotTabsProc, 1, reinterpret_cast<DWORD_PTR>(this));
    // Zero lifts the edit control's default text limit to its maximum.
    SendMessageW(item(IDC_EDITOR), EM_SETLIMITTEXT, 0, 0);
    HWND vars = item(IDC_VARIABLES);
    ListView_SetExtendedListViewStyle(vars, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // Both columns start with empty titles; applyLanguage sets "name" and "value" later.
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH | LVCF_TEXT;
        col.cx = 60;
        col.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(vars, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    HWND hk = item(IDC_HOTKEY_LIST);
    // The hotkey list's four columns have widths and no titles.
    const int widths[4] = {12, 18, 110, 85};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH;
        col.cx = widths[c];
        SendMessageW(hk, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    // The hint beside the slot tabs: a small window that paints its text.
    RegisterWindowClass(instance_, L"TamrelHint", HintProc, nullptr, GetSysColorBrush(COLOR_INFOBK));
    // The script window's class shares the main icon.
    RegisterWindowClass(instance_, kScriptWindowClass, ScriptWindowProc, icon_);
    // The hint popup starts hidden and never takes focus; HintProc paints whatever text it holds.
    hint_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"TamrelHint", L"",
                            WS_POPUP | WS_BORDER, 0, 0, 10, 10, hwnd_, nullptr, instance_, nullptr);
    tooltips_ = CreateTooltips(instance_, hwnd_);
}

void MainWindow::createHotkeysAndClicker() {
    HotkeysView::Host h;
    h.instance = instance_;
    h.main = hwnd_;
    h.hotkeyPage = pages_[3];
    h.addPage = pages_[4];
    h.messages = &messages_;
    h.controller = controller_.get();
    h.settings = &settings_;
    h.fire = [this](int entry) { hotkeyFired(entry); };
    // Calls that arrive before clicker_ exists, for example while hotkeys_->create() runs, are
    // skipped.
    h.keyTextsChanged = [this] {
        if (clicker_) keyTextsChanged();
    };
    hotkeys_ = std::make_unique<HotkeysView>(std::move(h));
    hotkeys_->create();
    // The clicker lives in the clicker group of page 0.
    clicker_ = std::make_unique<ClickerView>(ClickerView::Host{instance_, hwnd_, pages_[0],
                                                               GetDlgItem(pages_[0], IDC_CLICKER_GROUP), &runtime_,
                                                               controller_.get(), &settings_});
    clicker_->create();
    clicker_->loadSettings();
    // The launcher lives in the "Run and login" group of page 2, the "Misc." page.
    launcher_ = std::make_unique<LauncherView>(LauncherView::Host{instance_, hwnd_, pages_[2],
                                                                  GetDlgItem(pages_[2], IDC_RUNLOGIN_GROUP),
                                                                  &runtime_, controller_.get(), &settings_});
    launcher_->create();
    launcher_->loadSettings();
    // Hotkey settings load last, when the clicker and launcher exist, so their key-text callback
    // has a clicker to reach.
    hotkeys_->loadSettings();
    createSideTools();
}

void MainWindow::fillFixedLists() {
    HWND versions = item(IDC_CLIENT_VERSION);
    for (const char* v : kClientVersions)
        SendMessageW(versions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(v).c_str()));
    // The tab size spin allows 1 to 32.
    SendMessageW(item(IDC_TAB_SIZE_SPIN), UDM_SETRANGE32, 1, 32);
    HWND keys = item(IDC_KEYS);
    for (const std::string& name : PointPanelKeys())
        SendMessageW(keys, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromScript(name).c_str()));
}

void MainWindow::bindBridge() {
    WindowBridge::Handlers h;
    // Notices from any slot show as a hint, whether or not that slot is shown.
    h.notice = [this](TScanThread&, const std::string& s) { showHint(WideFromUtf8(s), true); };
    h.currentLine = [this](TScanThread& t, int line) {
        // Only the slot shown in the editor moves the current-line mark; the line number becomes a
        // text offset of that slot's own lines.
        if (!t.Shown) return;
        const auto lines = t.lines();
        showCurrentLine(OffsetOfLine(lines, line), line);
    };
    h.pauseButton = [this](TScanThread& t, bool down) {
        if (!t.Shown) return;
        setPauseDown(down);
        // The editor's first state is true while paused or not running.
        setEditorState(down || !t.Running, t.Running);
    };
    h.startedLook = [this](TScanThread& t, bool started) {
        if (!t.Shown) return;
        setStartDown(started);
        setPauseEnabled(started);
        // A run that ends also releases the Pause button.
        if (!started) setPauseDown(false);
        setEditorState(!started || t.Paused, started);
    };
    bridge_.attach(hwnd_, std::move(h));
}

void MainWindow::applyLanguage() {
    for (const auto& [id, number] : kMenuTexts) SetMenuText(menu_, static_cast<UINT>(id), FALSE, text(number));
    // Set after the loop so the Save item also shows its Ctrl+S shortcut.
    SetMenuText(menu_, ID_SAVE, FALSE, text(ui::kMenuSave) + L"\tCtrl+S");
    if (macroMenu_) macroMenu_->applyLanguage();
    if (help_) help_->applyLanguage();
    if (about_) about_->applyLanguage();
    // Popups are named by position: 0 Script, 1 Macros and 4 Settings.
    SetMenuText(menu_, 0, TRUE, text(ui::kMenuScript));
    SetMenuText(menu_, 1, TRUE, text(ui::kMenuMacros));
    SetMenuText(menu_, 4, TRUE, text(ui::kMenuSettings));
    HMENU script = GetSubMenu(menu_, 0);
    // Position 2 of the Script popup is the recent-files popup that rebuildRecentMenu fills.
    SetMenuText(script, 2, TRUE, text(ui::kMenuReopen));
    HMENU settingsMenu = GetSubMenu(menu_, 4);
    const int count = GetMenuItemCount(settingsMenu);
    // The last two Settings items, counted from the end, are the coordinates and language popups,
    // so items added above them keep this right.
    SetMenuText(settingsMenu, static_cast<UINT>(count - 2), TRUE, text(ui::kMenuShowCoords));
    SetMenuText(settingsMenu, static_cast<UINT>(count - 1), TRUE, text(ui::kMenuLanguage));
    DrawMenuBar(hwnd_);
    for (int i = 0; i < 5; ++i) {
        std::wstring caption = text(kPageTexts[i]);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption.data();
        SendMessageW(pageTabs_, TCM_SETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    }
    // Captions go through item(), so controls in an open script window get their text too.
    for (const auto& [id, number] : kControlTexts) setControlText(id, text(number));
    // The open script window's button names what it does to the main window.
    if (scriptWindow_)
        setControlText(IDC_HIDE_ON_MAX, text(IsWindowVisible(hwnd_) ? ui::kButtonHide : ui::kButtonShow));
    else
        setControlText(IDC_HIDE_ON_MAX, text(ui::kButtonHide));
    // Hints: the full captions of the point panel's check boxes, the delay's
    // unit and the editor's commands menu.
    const std::pair<int, int> hints[] = {{IDC_INSERT_XY, ui::kCheckInsertXY},
                                         {IDC_INSERT_XYABS, ui::kCheckInsertXYabs},
                                         {IDC_INSERT_COLOR, ui::kCheckInsertColor},
                                         {IDC_DELAY, ui::kHintDelay},
                                         {IDC_EDITOR, ui::kHintEditor}};
    // Each hint is tied to the Script page's tooltips, with the control found through item().
    for (const auto& [id, number] : hints) SetHint(tooltips_, scriptPage_, item(id), text(number));
    HWND vars = item(IDC_VARIABLES);
    for (int c = 0; c < 2; ++c) {
        std::wstring title = text(c == 0 ? ui::kGridName : ui::kGridValue);
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT;
        col.pszText = title.data();
        SendMessageW(vars, LVM_SETCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    if (hotkeys_) hotkeys_->applyLanguage();
    if (clicker_) clicker_->applyLanguage();
    if (charPanel_) charPanel_->applyLanguage();
    if (launcher_) launcher_->applyLanguage();
    if (sideTools_) sideTools_->applyLanguage();
    // Layout comes last because new tab captions can change how many tab rows the multi-line
    // control needs, and so the page area.
    updateMenuChecks();
    layoutPages();
}

void MainWindow::applySettingsToControls() {
    SendMessageW(item(IDC_CLIENT_VERSION), CB_SETCURSEL, static_cast<WPARAM>(settings_.integer("Client", "Number")),
                 0);
    setControlText(IDC_TAB_SIZE, std::to_wstring(settings_.integer("Script", "TabSize")));
    setControlText(IDC_DELAY_DEF, WideFromScript(settings_.text("Script", "ScriptDelayDef")));
    setControlText(IDC_EMPTY_DELAY, WideFromScript(settings_.text("Script", "PauseNil")));
    setControlText(IDC_SENDEX, std::to_wstring(settings_.integer("Script", "SendExDelayDef")));
    setControlText(IDC_CLICKS, std::to_wstring(settings_.integer("Script", "MouseClicksDelay")));
    // The enable-hotkeys box sits on page 4.
    CheckDlgButton(pages_[4], IDC_ENABLE_HK, settings_.boolean("Hotkeys", "EnableHK") ? BST_CHECKED : BST_UNCHECKED);
    // 1 checks the relative box and 2 the absolute one; any other value leaves both unchecked.
    const int insertXY = settings_.integer("Script", "InsertXY");
    CheckDlgButton(scriptPage_, IDC_INSERT_XY, insertXY == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(scriptPage_, IDC_INSERT_XYABS, insertXY == 2 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(scriptPage_, IDC_INSERT_COLOR, settings_.boolean("Script", "Det_color") ? BST_CHECKED : BST_UNCHECKED);
    applyEditorFont();
    setTabOwnerDraw(settings_.boolean("Tamrel", "ShowRuningScript"));
    // The caption shows the pointer's coordinates every 100 ms while the mode is not 0.
    if (settings_.integer("Tamrel", "ShowCoordsInCaption") != 0) SetTimer(hwnd_, kCoordsTimer, 100, nullptr);
    rebuildRecentMenu();
    refreshHotkeyList();
}

void MainWindow::updateMenuChecks() {
    for (const auto& o : kOptionItems)
        CheckMenuItem(menu_, static_cast<UINT>(o.id),
                      settings_.boolean(o.section, o.key) ? MF_CHECKED : MF_UNCHECKED);
    // 1 checks "relative", 2 checks "absolute" and 0 checks neither.
    const int coords = settings_.integer("Tamrel", "ShowCoordsInCaption");
    CheckMenuItem(menu_, ID_COORDS_REL, coords == 1 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu_, ID_COORDS_ABS, coords == 2 ? MF_CHECKED : MF_UNCHECKED);
    const int base = messages_.languageBase();
    const int lang = settings_.integer("Tamrel", "Language");
    // Stored 1 always marks "default". Otherwise the active base decides, and base 0 also marks
    // "default". For example, stored 4 with base 1000 marks English.
    CheckMenuRadioItem(menu_, ID_LANG_DEFAULT, ID_LANG_POR,
                       lang == 1 ? ID_LANG_DEFAULT
                       : base == 2000 ? ID_LANG_RUS
                       : base == 3000 ? ID_LANG_POR
                       : base == 1000 ? ID_LANG_ENG
                                      : ID_LANG_DEFAULT,
                       MF_BYCOMMAND);
}

void MainWindow::rebuildRecentMenu() {
    HMENU recent = GetSubMenu(GetSubMenu(menu_, 0), 2);
    while (GetMenuItemCount(recent) > 0) DeleteMenu(recent, 0, MF_BYPOSITION);
    const auto& entries = controller_ ? controller_->recent().entries() : std::vector<std::string>{};
    // An empty list shows one greyed "-" item; its id matches no entry, so command ignores it.
    if (entries.empty()) AppendMenuW(recent, MF_STRING | MF_GRAYED, ID_RECENT_FIRST, L"-");
    // Entry i gets id ID_RECENT_FIRST + i. command accepts only 10 ids, so any entries past ten
    // have no command.
    for (size_t i = 0; i < entries.size(); ++i)
        AppendMenuW(recent, MF_STRING, ID_RECENT_FIRST + i, WideFromScript(entries[i]).c_str());
}

void MainWindow::refreshHotkeyList() {
    if (hotkeys_) hotkeys_->refreshRows();
}

// ---- pages and size -------------------------------------------------------------

void MainWindow::layoutPages() {
    RECT client;
    GetClientRect(hwnd_, &client);
    // On pages other than Script the area is clipped to the page control's size plus that page's
    // extra height in heldExtra_.
    if (holdMinimum_) {
        client.right = std::min<LONG>(client.right, kPageControlSize.width);
        client.bottom = std::min<LONG>(client.bottom, kPageControlSize.height + heldExtra_[page_]);
    }
    MoveWindow(pageTabs_, 0, 0, client.right, client.bottom, TRUE);
    RECT inside = client;
    // FALSE turns the tab control's rectangle into its display area below the tabs.
    SendMessageW(pageTabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
    for (int i = 0; i < 5; ++i) {
        if (!pages_[i]) continue;
        // Every page gets the same rectangle; only page_ is shown and the others are hidden.
        SetWindowPos(pages_[i], HWND_TOP, inside.left, inside.top, inside.right - inside.left,
                     inside.bottom - inside.top, i == page_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    }
    layoutScriptPage();
    layoutOtherPages();
    layoutScriptWindow();
}

void MainWindow::selectPage(int index) {
    const bool wasScript = page_ == 1;
    // Restoring comes before reading the size, so the size remembered is the restored one. The
    // restore's WM_SIZE clears the maximised mark while page_ is still 1, so it is set again right
    // after.
    if (wasScript && index != 1 && !controller_->startingUp()) {
        // Leaving the Script page: remember its size, hold the minimum.
        if (IsZoomed(hwnd_)) {
            ShowWindow(hwnd_, SW_RESTORE);
            sizing_.windowMaximised(true);
        }
        RECT r;
        GetWindowRect(hwnd_, &r);
        sizing_.leaveScriptPage({r.right - r.left, r.bottom - r.top});
    }
    page_ = index;
    SendMessageW(pageTabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (index != 1) {
        holdMinimum_ = true;
        // Other pages take the held size; WM_GETMINMAXINFO and WM_NCHITTEST keep the user from
        // resizing them.
        SetWindowPos(hwnd_, nullptr, 0, 0, heldSize().width, heldSize().height, SWP_NOMOVE | SWP_NOZORDER);
    } else {
        holdMinimum_ = false;
        const WindowSize size = sizing_.scriptPageSize();
        const bool maximise = sizing_.maximisedRemembered();
        SetWindowPos(hwnd_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
        // The size is set before maximising, so a later restore returns to the remembered size.
        if (maximise) ShowWindow(hwnd_, SW_MAXIMIZE);
        if (!controller_->startingUp()) focusEditor();
    }
    layoutPages();
}

void MainWindow::setTray(bool on) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hwnd_;
    // ID 1 names the icon in both NIM_ADD and NIM_DELETE. trayIcon_ records whether the add
    // worked, so the icon is never added twice or removed when absent.
    data.uID = 1;
    if (on && !trayIcon_) {
        data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
        data.uCallbackMessage = kTrayMessage;
        data.hIcon = icon_;
        // The tray tip is the window's current caption, cut to fit szTip.
        GetWindowTextW(hwnd_, data.szTip, ARRAYSIZE(data.szTip));
        trayIcon_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    } else if (!on && trayIcon_) {
        Shell_NotifyIconW(NIM_DELETE, &data);
        trayIcon_ = false;
    }
}

// ---- commands -------------------------------------------------------------------

void MainWindow::errorBox(const std::string& caption, const std::string& message) {
    MessageBoxW(hwnd_, WideFromUtf8(message).c_str(), WideFromUtf8(caption).c_str(), MB_OK | MB_ICONERROR);
}

void MainWindow::loadWithMessage(const std::string& path1251) {
    try {
        controller_->loadScriptFile(path1251);
        focusEditor();
    } catch (const std::exception& e) {
        errorBox(kErrorCaption, e.what());
    }
    // The hotkey list refreshes whether or not loading failed.
    refreshHotkeyList();
}

// The open or save dialog of a script file, in the Scripts folder; the
// chosen name, or none when the user cancelled.
std::optional<std::wstring> MainWindow::askScriptFile(bool save, int filter, int title, std::wstring_view initial,
                                                      const wchar_t* defaultExtension) {
    // Dialogs start in the "Scripts" folder under the program folder.
    return AskFileName(hwnd_, {save, text(title), text(filter),
                               WideFromScript(runtime_.platform.files().programFolder()) + L"\\Scripts",
                               std::wstring(initial), defaultExtension});
}

void MainWindow::openScript() {
    if (auto name = askScriptFile(false, ui::kFilterScripts, ui::kTitleLoadScript, L"", L"txt"))
        loadWithMessage(ScriptFromWide(*name));
}

void MainWindow::saveScriptAs() {
    auto name = askScriptFile(true, ui::kFilterScriptsSave, ui::kTitleSaveScript,
                              WideFromScript(controller_->shownSlot()->ScriptFileName), L"txt");
    if (!name) return;
    try {
        controller_->saveAs(ScriptFromWide(*name));
    } catch (const std::exception& e) {
        errorBox(kErrorCaption, e.what());
    }
    refreshHotkeyList();
}

void MainWindow::openProcedures() {
    const auto name = askScriptFile(false, ui::kFilterScripts, ui::kTitleLoadProcedures, L"", nullptr);
    try {
        // The procedures slot opens even when the dialog was cancelled; only a chosen file is
        // loaded.
        controller_->openProceduresSlot(std::nullopt);
        if (name) controller_->loadScriptFile(ScriptFromWide(*name));
    } catch (const std::exception& e) {
        errorBox(kErrorCaption, e.what());
    }
}

void MainWindow::toggleOption(int id) {
    for (const auto& o : kOptionItems) {
        if (o.id != id) continue;
        // Each option flips its stored boolean. Showing running scripts redraws the tabs, the tray
        // option adds or removes the icon, and turning file names off hides the hint.
        const bool on = !settings_.boolean(o.section, o.key);
        settings_.setBoolean(o.section, o.key, on);
        if (id == ID_SHOW_RUNNING) setTabOwnerDraw(on);
        if (id == ID_MIN_TO_TRAY) setTray(on);
        if (id == ID_SHOW_FILENAMES && !on) hideHint();
    }
    // Engine options and menu checks refresh even when no table entry matched.
    controller_->applyEngineOptions();
    updateMenuChecks();
}

void MainWindow::chooseLanguage(int id) {
    // English is the default case: base 1000, stored 4. Russian gives 2000 and 2, Portuguese 3000
    // and 8.
    int base = 1000;
    int stored = 4;
    switch (id) {
        case ID_LANG_RUS: base = 2000; stored = 2; break;
        case ID_LANG_POR: base = 3000; stored = 8; break;
        case ID_LANG_DEFAULT: stored = 1; break;
        default: break;
    }
    settings_.setInteger("Tamrel", "Language", stored);
    // "Default" stores 1 but keeps the current base. The texts change only at the next start, so
    // it just informs and updates the checks.
    if (id == ID_LANG_DEFAULT) {
        // The built-in texts come back at the next start.
        const bool builtIn = messages_.languageBase() == 0;
        MessageBoxW(hwnd_, text(ui::kDefaultLanguageSelected).c_str(),
                    (builtIn ? text(ui::kInfoCaption) : WideFromUtf8(kErrorCaption)).c_str(), MB_OK);
        updateMenuChecks();
        return;
    }
    messages_.setLanguageBase(base);
    applyLanguage();
}

void MainWindow::command(int id) {
    // Order matters: the Macros menu and the character panel may claim an id before the
    // recent-file range, the options and the switch see it.
    if (macroMenu_ && macroMenu_->command(id)) return;
    if (charPanel_ && charPanel_->command(id)) return;
    if (id >= ID_RECENT_FIRST && id < ID_RECENT_FIRST + 10) {
        const size_t index = static_cast<size_t>(id - ID_RECENT_FIRST);
        // Ids past the current list, such as the greyed "-" item, do nothing.
        if (index < controller_->recent().entries().size())
            loadWithMessage(controller_->recent().entries()[index]);
        return;
    }
    for (const auto& o : kOptionItems)
        if (o.id == id) return toggleOption(id);
    switch (id) {
        case ID_NEW:
            if (MessageBoxW(hwnd_, text(ui::kAskClearScript).c_str(), kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                controller_->newScript();
                refreshHotkeyList();
            }
            break;
        case ID_OPEN: openScript(); break;
        case ID_PROC_OPEN: openProcedures(); break;
        case ID_SAVE:
            try {
                // save() returning false, for example when the script has no file yet, falls
                // through to "Save as".
                if (!controller_->save()) saveScriptAs();
            } catch (const std::exception& e) {
                errorBox(kErrorCaption, e.what());
            }
            break;
        case ID_SAVE_AS: saveScriptAs(); break;
        case ID_PAUSE_CURRENT:
            // Acts only while the Pause button is enabled. It flips the button's check and passes
            // the new state to the controller.
            if (IsWindowEnabled(item(IDC_PAUSE))) {
                const bool down = IsDlgButtonChecked(scriptPage_, IDC_PAUSE) != BST_CHECKED;
                CheckDlgButton(scriptPage_, IDC_PAUSE, down ? BST_CHECKED : BST_UNCHECKED);
                controller_->pauseToggled(down);
            }
            break;
        case ID_PAUSE_ALL: controller_->pauseAll(); break;
        case ID_EXIT:
        // Goes through WM_CLOSE and close(), which stores the settings before destroying the
        // window.
        case ID_TRAY_CLOSE: PostMessageW(hwnd_, WM_CLOSE, 0, 0); break;
        case ID_EXIT_WO_SAVE:
            // Destroys the window directly and skips close(), so nothing is stored and the
            // controller's shutDown is not called here.
            closing_ = true;
            DestroyWindow(hwnd_);
            break;
        case ID_CTRL_A: pointAtCursor(); break;
        case ID_CTRL_B:
            // On the Script page Ctrl+B reads a colour; elsewhere it hands the clicker its second
            // window.
            if (page_ == 1) readColourAtPoint();
            else if (clicker_) clicker_->chooseSecondWindow();
            break;
        case ID_SAVE_OPTIONS:
            try {
                storeScriptPageSize();
                if (charPanel_) charPanel_->storeSettings();
                controller_->saveSettings();
            } catch (const std::exception& e) {
                errorBox(kErrorCaption, e.what());
            }
            break;
        case ID_FONT: chooseFont(); break;
        case ID_SELECT_UO_SERVER:
            if (launcher_) launcher_->showServerList();
            break;
        case ID_EDIT_ZOOM: toggleScriptWindow(); break;
        case ID_SEL_COLOR: {
            // Only the menu's own check mark flips; no setting is written.
            const bool on = !(GetMenuState(menu_, ID_SEL_COLOR, MF_BYCOMMAND) & MF_CHECKED);
            CheckMenuItem(menu_, ID_SEL_COLOR, on ? MF_CHECKED : MF_UNCHECKED);
            break;
        }
        case ID_COORDS_REL:
        case ID_COORDS_ABS: {
            const int choice = id == ID_COORDS_REL ? 1 : 2;
            // Choosing the active mode again turns it off. For example, mode 1 with "relative"
            // gives 0, and mode 2 with "relative" gives 1.
            const int now = settings_.integer("Tamrel", "ShowCoordsInCaption") == choice ? 0 : choice;
            settings_.setInteger("Tamrel", "ShowCoordsInCaption", now);
            if (now) {
                SetTimer(hwnd_, kCoordsTimer, 100, nullptr);
            } else {
                KillTimer(hwnd_, kCoordsTimer);
                SetWindowTextW(hwnd_, kCaption);
            }
            updateMenuChecks();
            break;
        }
        case ID_LANG_DEFAULT:
        case ID_LANG_RUS:
        case ID_LANG_ENG:
        case ID_LANG_POR: chooseLanguage(id); break;
        case ID_ABOUT: about_->show(true); break;
        case ID_HISTORY: help_->ask(HelpDocument::History); break;
        case ID_SCRIPT_HELP: help_->ask(HelpDocument::Manual); break;
        case ID_TRAY_RESTORE:
            ShowWindow(hwnd_, SW_SHOW);
            ShowWindow(hwnd_, SW_RESTORE);
            SetForegroundWindow(hwnd_);
            break;
        default: break;
    }
}

void MainWindow::updateCoordsCaption() {
    const int mode = settings_.integer("Tamrel", "ShowCoordsInCaption");
    POINT p;
    // Nothing happens in mode 0 or when the pointer position cannot be read.
    if (!mode || !GetCursorPos(&p)) return;
    std::wstring prefix = text(ui::kCoordsAbsolute);
    if (mode == 1) {
        prefix = text(ui::kCoordsRelative);  // to the window under the mouse
        // Relative mode turns the point into client coordinates of the window under the pointer;
        // absolute mode keeps screen coordinates.
        if (HWND under = WindowFromPoint(p)) ScreenToClient(under, &p);
    }
    SetWindowTextW(hwnd_, (prefix + std::to_wstring(p.x) + L"," + std::to_wstring(p.y)).c_str());
}

void MainWindow::close() {
    // closing_ is set first, so handlers that run while closing can tell.
    closing_ = true;
    std::string failure;
    if (controller_) {
        storeScriptPageSize();
        RECT r;
        GetWindowRect(hwnd_, &r);
        settings_.setInteger("Tamrel", "Top", r.top);
        settings_.setInteger("Tamrel", "Left", r.left);
        rememberScriptWindowPlace();
        if (charPanel_) charPanel_->storeSettings();
        // shutDown returns a failure text, empty when nothing failed; it shows before the window
        // goes.
        failure = controller_->shutDown();
    }
    if (!failure.empty()) errorBox(kErrorCaption, failure);
    DestroyWindow(hwnd_);
}

// The Script page's size as the player left it: the window's own size while
// that page is shown and not maximised, else the size remembered for it.
void MainWindow::storeScriptPageSize() {
    RECT r;
    if (!IsZoomed(hwnd_) && page_ == 1 && GetWindowRect(hwnd_, &r))
        sizing_.leaveScriptPage({r.right - r.left, r.bottom - r.top});
    settings_.setInteger("Tamrel", "ScriptWidth", sizing_.scriptSize().width);
    settings_.setInteger("Tamrel", "ScriptHeight", sizing_.scriptSize().height);
}

void MainWindow::finish() {
    // Playback stops first, then the launcher's threads end, then the bridge closes, and the slots
    // stop last.
    if (macroMenu_) macroMenu_->stop();  // a playback ends with the program
    if (launcher_) launcher_->shutdown();
    bridge_.close();
    if (controller_) controller_->stopAll();
}

bool MainWindow::preTranslate(MSG& msg) {
    // Accelerators win over everything, including the editor.
    if (accelerators_ && TranslateAcceleratorW(hwnd_, accelerators_, &msg)) return true;
    // Tab inside the editor inserts spaces; elsewhere it moves between controls.
    if (msg.hwnd == item(IDC_EDITOR)) return false;
    // Only the shown page gets dialog keyboard handling.
    HWND page = page_ >= 0 && page_ < 5 ? pages_[page_] : nullptr;
    return page && IsDialogMessageW(page, &msg);
}

// ---- window procedures ---------------------------------------------------------------

LRESULT CALLBACK MainWindow::HintProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The hint's text is read into a fixed buffer, so at most 1023 characters are drawn.
        wchar_t message[1024] = L"";
        GetWindowTextW(hwnd, message, 1024);
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
        // Leaves a margin of 3 pixels on each side and 2 at top and bottom inside the border.
        InflateRect(&r, -3, -2);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
        DrawTextW(dc, message, -1, &r, DT_WORDBREAK);
        SelectObject(dc, old);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        // The pointer comes from the last argument of CreateWindowExW in create(). Messages that
        // arrive before WM_NCCREATE find no user data and go to DefWindowProcW.
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->hwnd_ = hwnd;
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    const LRESULT result = self->handle(msg, wp, lp);
    // After every message a pending start may exist, so the timer is armed when needed.
    self->armPendingTimer();
    return result;
}

// A start that waits for the slot's previous run to return is looked for
// by a timer, which runs only while such a start waits.
void MainWindow::armPendingTimer() {
    if (pendingTimerOn_ || !hwnd_ || !controller_ || !controller_->hasPendingStart()) return;
    // pendingTimerOn_ tracks the timer, so it is set once and killed in WM_TIMER when nothing
    // waits.
    pendingTimerOn_ = SetTimer(hwnd_, kPendingTimer, 50, nullptr) != 0;
}

LRESULT MainWindow::handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case kBridgeMessage: bridge_.serve(); return 0;
        case kDisplayNewsMessage: SetTimer(hwnd_, kDisplayTimer, kDisplayInterval, nullptr); return 0;
        case kRunEndedMessage: {
            // wp is the slot's index. Only a shown slot that really stopped resets the buttons and
            // the editor.
            auto t = controller_ ? controller_->slotAt(static_cast<int>(wp)) : nullptr;
            if (t && t->Shown && !t->Running) {
                setStartDown(false);
                setPauseEnabled(false);
                setPauseDown(false);
                setEditorState(true, false);
            }
            return 0;
        }
        case WM_COMMAND: command(LOWORD(wp)); return 0;
        case WM_HOTKEY:
            if (hotkeys_) hotkeys_->fired(wp);
            return 0;
        case kShowPageMessage:
            // wp is unsigned, so this one test rejects every index outside the five pages.
            if (wp < 5) selectPage(static_cast<int>(wp));
            return 0;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<NMHDR*>(lp);
            if (hdr->hwndFrom == pageTabs_ && hdr->code == TCN_SELCHANGE)
                selectPage(static_cast<int>(SendMessageW(pageTabs_, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        case WM_SIZE:
            // A restore on other pages leaves the maximised mark alone, since selectPage restores
            // the window itself when leaving the Script page.
            if (wp == SIZE_MAXIMIZED) sizing_.windowMaximised(true);
            else if (wp == SIZE_RESTORED && page_ == 1) sizing_.windowMaximised(false);
            layoutPages();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize = {kMinWindowSize.width, kMinWindowSize.height};
            // On the small pages the largest size is the held size, so the window cannot grow.
            if (holdMinimum_) info->ptMaxTrackSize = {heldSize().width, heldSize().height};
            return 0;
        }
        case WM_NCHITTEST: {
            const LRESULT hit = DefWindowProcW(hwnd_, msg, wp, lp);
            // On the small pages the borders move the window instead.
            if (holdMinimum_ && (hit == HTLEFT || hit == HTRIGHT || hit == HTTOP || hit == HTBOTTOM ||
                                 hit == HTTOPLEFT || hit == HTTOPRIGHT || hit == HTBOTTOMLEFT ||
                                 hit == HTBOTTOMRIGHT || hit == HTMAXBUTTON))
                return HTCAPTION;
            return hit;
        }
        case WM_SYSCOMMAND:
            // With "MinToTray" on, minimising only hides the window.
            if ((wp & 0xFFF0) == SC_MINIMIZE && settings_.boolean("Tamrel", "MinToTray")) {
                if (IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
                return 0;
            }
            // Maximising is refused while the minimum is held.
            if ((wp & 0xFFF0) == SC_MAXIMIZE && holdMinimum_) return 0;
            break;
        case kTrayMessage:
            if (lp == WM_LBUTTONDBLCLK) {
                command(ID_TRAY_RESTORE);
            } else if (lp == WM_RBUTTONUP) {
                // The tray menu is loaded from the resource, captioned and destroyed on each
                // right-click.
                HMENU tray = LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_TRAYMENU));
                HMENU popup = GetSubMenu(tray, 0);
                SetMenuText(popup, ID_TRAY_RESTORE, FALSE, text(ui::kMenuMaximize));
                SetMenuText(popup, ID_TRAY_CLOSE, FALSE, text(ui::kTrayClose));
                POINT p;
                GetCursorPos(&p);
                // The window comes to the foreground before the popup, so a click elsewhere closes
                // the menu.
                if (focusKeeper_) focusKeeper_->comeForwardQuietly();
                else SetForegroundWindow(hwnd_);
                TrackPopupMenu(popup, TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd_, nullptr);
                DestroyMenu(tray);
            }
            return 0;
        case WM_DROPFILES: {
            auto drop = reinterpret_cast<HDROP>(wp);
            wchar_t name[MAX_PATH] = L"";
            // Only the first dropped file loads; n is its name's length, and names of 0 or more
            // than 255 characters are ignored.
            const UINT n = DragQueryFileW(drop, 0, name, MAX_PATH);
            DragFinish(drop);
            if (n > 0 && n <= 255) loadWithMessage(ScriptFromWide(name));
            return 0;
        }
        case WM_TIMER:
            switch (wp) {
                case kTabTimer: tickTabColours(); break;
                case kCoordsTimer: updateCoordsCaption(); break;
                case kPendingTimer:
                    if (controller_) controller_->poll();
                    // The timer ends once no start waits; armPendingTimer starts it again when one
                    // does.
                    if (!controller_ || !controller_->hasPendingStart()) {
                        KillTimer(hwnd_, kPendingTimer);
                        pendingTimerOn_ = false;
                    }
                    break;
                case kHintTimer:
                    // A shown hint counts down ticks and hides when the count reaches zero; at
                    // zero nothing happens.
                    if (hintTicks_ > 0 && --hintTicks_ == 0) hideHint();
                    break;
                case kDisplayTimer:
                    if (showRunDisplay()) break;
                    // Looked at once more after the bridge knows the timer
                    // sleeps: news given meanwhile is seen here or wakes it.
                    bridge_.sleepDisplay();
                    if (showRunDisplay()) {
                        bridge_.wakeDisplay();
                        break;
                    }
                    // The timer stays off until kDisplayNewsMessage sets it again.
                    KillTimer(hwnd_, kDisplayTimer);
                    break;
                default: break;
            }
            return 0;
        case WM_CLOSE: close(); return 0;
        case WM_DESTROY:
            if (HWND script = scriptWindow_) {
                // The member is cleared before the script window is destroyed, so its destruction
                // does not see it as open.
                scriptWindow_ = nullptr;
                DestroyWindow(script);
            }
            // Timers and the tray icon go with the window.
            setTray(false);
            KillTimer(hwnd_, kTabTimer);
            KillTimer(hwnd_, kHintTimer);
            KillTimer(hwnd_, kCoordsTimer);
            KillTimer(hwnd_, kPendingTimer);
            KillTimer(hwnd_, kDisplayTimer);
            uoAssist_.reset();  // unregisters from UOAssist
            assistWindows_.reset();
            // Ends the message loop once the window is gone.
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace tamrel::win32ui

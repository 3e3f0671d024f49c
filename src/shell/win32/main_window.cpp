// The frame of the main window: creation and start-up, menus and their
// options, the language, the page-dependent size, the tray icon, closing.
// The Script page is a view of its own (script_page.h).
#include "shell/win32/main_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <array>

#include "engine/scan_thread.h"
#include "i18n/launcher_texts.h"
#include "i18n/language_texts.h"
#include "i18n/ui_strings.h"
#include "platform/win32/win32_message_windows.h"
#include "shell/editor_rules.h"
#include "shell/help_tools.h"
#include "shell/language_choice.h"
#include "shell/win32/outside_reach_dialog.h"
#include "shell/win32/program_icon.h"
#include "shell/win32/main_window_tables.h"
#include "shell/win32/menu_text.h"
#include "shell/win32/resource.h"
#include "shell/win32/system_reason.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/tray_icon.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_base.h"
#include "shell/win32/window_class.h"
#include "shell/win32/window_text.h"
#include "text/text1251.h"

namespace tamrel::win32ui {
namespace {

using namespace main_window;

constexpr UINT kTrayMessage = WM_USER + 100;
// The Script page's timers (kTabColourTimer, kHintTimer, kRunDisplayTimer)
// run on this window too.
constexpr UINT_PTR kCoordsTimer = 3, kPendingTimer = 4;
// About one frame of a 60 Hz screen: the running line never moves faster.
constexpr UINT kDisplayInterval = 16;

}  // namespace

MainWindow::MainWindow(HINSTANCE instance, Runtime& runtime, Messages& messages, SettingsModel& settings,
                       WindowBridge& bridge)
    : instance_(instance), runtime_(runtime), messages_(messages), settings_(settings), bridge_(bridge) {}

MainWindow::~MainWindow() {
    if (icon_) DestroyIcon(icon_);
}

std::wstring MainWindow::text(int number) const { return WideFromUtf8(messages_.text(number)); }

HWND MainWindow::item(int id) const {
    if (scriptPage_)
        if (HWND h = scriptPage_->item(id)) return h;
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

void MainWindow::setFocusKeeper(FocusKeeper* keeper) {
    focusKeeper_ = keeper;
    if (!keeper) return;
    keeper->setTargets([this] { return FocusKeeper::Targets{hwnd_, scriptPage_ ? scriptPage_->editor() : nullptr}; });
}

bool MainWindow::create(const std::vector<std::string>& args) {
    icon_ = MakeProgramIcon();
    if (!RegisterWindowClass(instance_, kMainWindowClass, WindowProcOf<&MainWindow::onMessage>, icon_)) return false;
    menu_ = LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_MAINMENU));
    accelerators_ = LoadAcceleratorsW(instance_, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    hwnd_ = CreateWindowExW(WS_EX_ACCEPTFILES | WS_EX_APPWINDOW, kMainWindowClass, kCaption,
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, kMinWindowSize.width,
                            kMinWindowSize.height, nullptr, menu_, instance_, this);
    if (!hwnd_) return false;
    tray_ = std::make_unique<TrayIcon>(hwnd_, kTrayMessage);
    if (runtime_.recorder) {
        macroMenu_ = std::make_unique<MacroMenu>(hwnd_, GetSubMenu(menu_, 1), *runtime_.recorder, settings_, messages_,
                                                 runtime_.platform.files().programFolder());
        macroMenu_->build();
    }
    DragAcceptFiles(hwnd_, TRUE);
    createPages();

    // The start-up sequence.
    controller_ = std::make_unique<SlotController>(runtime_, *scriptPage_, settings_);
    scriptPage_->setController(controller_.get());
    session_ = std::make_unique<Session>(*controller_, runtime_, *scriptPage_, settings_);
    controller_->setBridgeRelease(&bridge_);
    session_->setWriteFailureReason(WhyNotWritable);
    controller_->setOutsideReachReview([this](const std::vector<OutsideReach>& reach) {
        return ShowOutsideReachReview(hwnd_, ReviewTextsFor(reach, runtime_.messages));
    });
    scriptPage_->attachBridge();
    controller_->createFirstSlot();
    scriptPage_->setPauseText(runtime_.options.defaultScriptDelay.get());
    scriptPage_->tabsChanged();
    session_->handleCommandLine(args);
    if (addPage_) addPage_->fillLists();
    session_->applySettings();
    applySettingsToControls();
    createHotkeysAndClicker();
    // The UOAssist link has no handlers: it only registers while UOAssist runs.
    assistWindows_ = platform::win32::NewMessageWindows();
    uoAssist_ = std::make_unique<client::TUOAssist>(runtime_.platform, *assistWindows_);
    createCharPanel();
    const bool systemIsRussian = PRIMARYLANGID(GetUserDefaultLangID()) == LANG_RUSSIAN;
    messages_.setLanguageBase(LanguageBaseAtStart(settings_.get(key::Language), systemIsRussian));
    applyLanguage();

    controller_->setStartingUp(true);
    sizing_.setScriptSize({settings_.get(key::ScriptWidth), settings_.get(key::ScriptHeight)});
    if (settings_.bit(key::SaveWinPosition, 2) && settings_.get(key::Top) > -1 &&
        settings_.get(key::Left) > -1)
        SetWindowPos(hwnd_, nullptr, settings_.get(key::Left), settings_.get(key::Top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER);
    selectPage(1);
    if (settings_.get(key::MinToTray)) tray_->show(icon_, true);
    if (settings_.bit(key::AutoOpenWin, 0)) scriptPage_->openScriptWindow();
    if (charPanel_) charPanel_->loadSettings();
    controller_->setStartingUp(false);
    runtime_.random.setSeed(GetTickCount());
    session_->autoStartSlots();
    SetTimer(hwnd_, kPendingTimer, 50, nullptr);
    SetTimer(hwnd_, kHintTimer, 200, nullptr);
    SetTimer(hwnd_, kRunDisplayTimer, kDisplayInterval, nullptr);
    help_ = std::make_unique<HelpWindow>(instance_, hwnd_, messages_);
    about_ = std::make_unique<AboutWindow>(instance_, hwnd_, messages_);
    // About shows by itself once for each new version.
    if (AboutDueAtStart(settings_.get(key::Fl))) {
        settings_.set(key::Fl, VersionMarker(kProgramVersion));
        about_->show(false);
    }
    return true;
}

void MainWindow::createPages() {
    // Several rows of page tabs when one row has no room for every caption.
    pageTabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | TCS_MULTILINE, 0, 0,
                                kPageControlSize.width, kPageControlSize.height, hwnd_, nullptr, instance_, nullptr);
    SendMessageW(pageTabs_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    ScriptPage::Host h;
    h.instance = instance_;
    h.main = hwnd_;
    h.icon = icon_;
    h.runtime = &runtime_;
    h.messages = &messages_;
    h.settings = &settings_;
    h.bridge = &bridge_;
    h.pageShown = [this] { return page_ == 1; };
    h.showPage = [this] { selectPage(1); };
    h.recentListChanged = [this] { rebuildRecentMenu(); };
    h.hotkeyRowsChanged = [this] { refreshHotkeyList(); };
    scriptPage_ = std::make_unique<ScriptPage>(std::move(h));
    for (int i = 0; i < 5; ++i) {
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(pageTabs_, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
        if (i == 1) {
            pages_[i] = scriptPage_->create() ? scriptPage_->page() : nullptr;  // a view of its own
            continue;
        }
        pages_[i] = CreateDialogParamW(instance_, MAKEINTRESOURCEW(kPageDialogs[i]), hwnd_,
                                       DialogProcOf<&MainWindow::handlePage>, reinterpret_cast<LPARAM>(this));
    }
    addPage_ = std::make_unique<AddPage>(pages_[4], settings_, [this] {
        if (session_) session_->applyEngineOptions();
    });
    HWND hk = item(IDC_HOTKEY_LIST);
    const int widths[4] = {12, 18, 110, 85};
    for (int c = 0; c < 4; ++c) {
        LVCOLUMNW col{};
        col.mask = LVCF_WIDTH;
        col.cx = widths[c];
        SendMessageW(hk, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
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
    h.fire = [this](int entry) {
        if (hotkeyActions_) hotkeyActions_->fire(entry);
    };
    h.keyTextsChanged = [this] {
        if (clicker_) keyTextsChanged();
    };
    hotkeys_ = std::make_unique<HotkeysView>(std::move(h));
    hotkeys_->create();
    clicker_ = std::make_unique<ClickerView>(ClickerView::Host{instance_, hwnd_, pages_[0],
                                                               GetDlgItem(pages_[0], IDC_CLICKER_GROUP), &runtime_,
                                                               controller_.get(), &settings_});
    clicker_->create();
    clicker_->loadSettings();
    launcher_ = std::make_unique<LauncherView>(LauncherView::Host{instance_, hwnd_, pages_[2],
                                                                  GetDlgItem(pages_[2], IDC_RUNLOGIN_GROUP),
                                                                  &runtime_, controller_.get(), &settings_});
    launcher_->create();
    launcher_->loadSettings();
    hotkeys_->loadSettings();
    createSideTools();
    HotkeyActions::Views v;
    v.main = hwnd_;
    v.runtime = &runtime_;
    v.messages = &messages_;
    v.settings = &settings_;
    v.controller = controller_.get();
    v.sideTools = sideTools_.get();
    v.clicker = clicker_.get();
    v.macroMenu = macroMenu_.get();
    v.charPanel = &charPanel_;
    v.pressStart = [this] { scriptPage_->toggleStart(); };
    v.pressPause = [this] { scriptPage_->togglePause(); };
    v.errorBox = [this](const std::string& caption, const std::string& message) { errorBox(caption, message); };
    hotkeyActions_ = std::make_unique<HotkeyActions>(std::move(v));
}

void MainWindow::keyTextsChanged() {
    // The macro items show their hotkeys: "Record (Alt + Insert)".
    if (macroMenu_)
        macroMenu_->setHotkeyTexts(hotkeys_->shownKeyText(2), hotkeys_->shownKeyText(3), hotkeys_->shownKeyText(4));
    std::array<std::string, 5> buttons;
    for (int i = 0; i < 5; ++i) buttons[static_cast<size_t>(i)] = hotkeys_->shownKeyText(7 + i);
    clicker_->setStartHints(buttons);
}

void MainWindow::applyLanguage() {
    for (const auto& [id, number] : kMenuTexts) SetMenuText(menu_, static_cast<UINT>(id), FALSE, text(number));
    SetMenuText(menu_, ID_SAVE, FALSE, text(ui::kMenuSave) + L"\tCtrl+S");
    if (macroMenu_) macroMenu_->applyLanguage();
    if (help_) help_->applyLanguage();
    if (about_) about_->applyLanguage();
    SetMenuText(menu_, 0, TRUE, text(ui::kMenuScript));
    SetMenuText(menu_, 1, TRUE, text(ui::kMenuMacros));
    SetMenuText(menu_, 4, TRUE, text(ui::kMenuSettings));
    HMENU script = GetSubMenu(menu_, 0);
    SetMenuText(script, 2, TRUE, text(ui::kMenuReopen));
    HMENU settingsMenu = GetSubMenu(menu_, 4);
    const int count = GetMenuItemCount(settingsMenu);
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
    for (const auto& [id, number] : kControlTexts) setControlText(id, text(number));
    scriptPage_->applyLanguage();
    if (hotkeys_) hotkeys_->applyLanguage();
    if (clicker_) clicker_->applyLanguage();
    if (charPanel_) charPanel_->applyLanguage();
    if (launcher_) launcher_->applyLanguage();
    if (sideTools_) sideTools_->applyLanguage();
    updateMenuChecks();
    layoutPages();
}

void MainWindow::applySettingsToControls() {
    if (addPage_) addPage_->loadSettings();
    scriptPage_->loadSettings();
    if (settings_.get(key::ShowCoordsInCaption) != 0) SetTimer(hwnd_, kCoordsTimer, 100, nullptr);
    rebuildRecentMenu();
    refreshHotkeyList();
}

void MainWindow::updateMenuChecks() {
    for (const auto& o : kOptionItems)
        CheckMenuItem(menu_, static_cast<UINT>(o.id),
                      settings_.get(o.option) ? MF_CHECKED : MF_UNCHECKED);
    const int coords = settings_.get(key::ShowCoordsInCaption);
    CheckMenuItem(menu_, ID_COORDS_REL, coords == 1 ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu_, ID_COORDS_ABS, coords == 2 ? MF_CHECKED : MF_UNCHECKED);
    const LanguageItem checked = CheckedLanguageItem(settings_.get(key::Language), messages_.languageBase());
    CheckMenuRadioItem(menu_, ID_LANG_DEFAULT, ID_LANG_POR, LanguageMenuId(checked), MF_BYCOMMAND);
}

void MainWindow::rebuildRecentMenu() {
    HMENU recent = GetSubMenu(GetSubMenu(menu_, 0), 2);
    while (GetMenuItemCount(recent) > 0) DeleteMenu(recent, 0, MF_BYPOSITION);
    const auto& entries = controller_ ? controller_->recent().entries() : std::vector<std::string>{};
    if (entries.empty()) AppendMenuW(recent, MF_STRING | MF_GRAYED, ID_RECENT_FIRST, L"-");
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
    if (holdMinimum_) {
        client.right = std::min<LONG>(client.right, kPageControlSize.width);
        client.bottom = std::min<LONG>(client.bottom, kPageControlSize.height + heldExtra_[page_]);
    }
    MoveWindow(pageTabs_, 0, 0, client.right, client.bottom, TRUE);
    RECT inside = client;
    SendMessageW(pageTabs_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&inside));
    for (int i = 0; i < 5; ++i) {
        if (!pages_[i]) continue;
        SetWindowPos(pages_[i], HWND_TOP, inside.left, inside.top, inside.right - inside.left,
                     inside.bottom - inside.top, i == page_ ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    }
    if (scriptPage_) scriptPage_->layout();  // none yet while the frame is being made
    layoutOtherPages();
    if (scriptPage_) scriptPage_->layoutScriptWindow();
}

void MainWindow::selectPage(int index) {
    const bool wasScript = page_ == 1;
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
        SetWindowPos(hwnd_, nullptr, 0, 0, heldSize().width, heldSize().height, SWP_NOMOVE | SWP_NOZORDER);
    } else {
        holdMinimum_ = false;
        const WindowSize size = sizing_.scriptPageSize();
        const bool maximise = sizing_.maximisedRemembered();
        SetWindowPos(hwnd_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
        if (maximise) ShowWindow(hwnd_, SW_MAXIMIZE);
        if (!controller_->startingUp()) scriptPage_->focusEditor();
    }
    layoutPages();
}

// ---- commands -------------------------------------------------------------------

void MainWindow::errorBox(const std::string& caption, const std::string& message) {
    MessageBoxW(hwnd_, WideFromUtf8(message).c_str(), WideFromUtf8(caption).c_str(), MB_OK | MB_ICONERROR);
}

bool MainWindow::showAtStart() const { return !(scriptPage_ && scriptPage_->hidesMainWindow()); }

// The pages other than Script: their own views subclass them; the Add
// page's fields are a view of their own.
INT_PTR MainWindow::handlePage(HWND, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg != WM_COMMAND) return FALSE;
    if (controller_ && addPage_) addPage_->command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp));
    return TRUE;
}

// Ctrl+A: the window under the mouse becomes the client of what the shown
// page points at.
void MainWindow::pointAtCursor() {
    auto& windows = runtime_.platform.windows();
    const platform::Point p = runtime_.platform.input().cursorPos();
    const platform::WindowHandle under = windows.windowFromPoint(p);
    // A window of this program is no client: binding it would send the
    // scripts' keys into Tamrel itself.
    if (!under || windows.processId(under) == GetCurrentProcessId()) {
        SetForegroundWindow(hwnd_);
        errorBox(kErrorCaption, messages_.text(ui::kNoWorkWindow));
        return;
    }
    if (launcher_ && launcher_->takeLoginTarget(under)) return;
    if (page_ != 1) {
        controller_->bindLastClient(under);
        if (page_ == 0 && clicker_) clicker_->setPoint(windows.screenToClient(under, p));
        if (charPanel_) charPanel_->readToggles(controller_->lastClientProcess());
        if (page_ == 2 && sideTools_) sideTools_->pointCaptured(under);
        return;
    }
    scriptPage_->pointed(under, p);
    if (charPanel_) charPanel_->readToggles(controller_->shownSlot()->ClientProcess);
}

void MainWindow::toggleOption(int id) {
    for (const auto& o : kOptionItems) {
        if (o.id != id) continue;
        const bool on = !settings_.get(o.option);
        settings_.set(o.option, on);
        if (id == ID_SHOW_RUNNING) scriptPage_->setTabOwnerDraw(on);
        if (id == ID_MIN_TO_TRAY) tray_->show(icon_, on);
        if (id == ID_SHOW_FILENAMES && !on) scriptPage_->hideHint();
    }
    session_->applyEngineOptions();
    updateMenuChecks();
}

void MainWindow::chooseLanguage(int id) {
    const LanguageItem item = id == ID_LANG_RUS   ? LanguageItem::Russian
                              : id == ID_LANG_POR ? LanguageItem::Portuguese
                              : id == ID_LANG_ENG ? LanguageItem::English
                                                  : LanguageItem::Default;
    const LanguageChoice choice = ChoiceOfLanguageItem(item);
    settings_.set(key::Language, choice.stored);
    if (!choice.base) {
        // The built-in texts come back at the next start.
        const bool builtIn = messages_.languageBase() == 0;
        MessageBoxW(hwnd_, text(ui::kDefaultLanguageSelected).c_str(),
                    (builtIn ? text(ui::kInfoCaption) : WideFromUtf8(kErrorCaption)).c_str(), MB_OK);
        updateMenuChecks();
        return;
    }
    messages_.setLanguageBase(*choice.base);
    applyLanguage();
}

void MainWindow::command(int id) {
    if (macroMenu_ && macroMenu_->command(id)) return;
    if (charPanel_ && charPanel_->command(id)) return;
    if (id >= ID_RECENT_FIRST && id < ID_RECENT_FIRST + 10) {
        const size_t index = static_cast<size_t>(id - ID_RECENT_FIRST);
        if (index < controller_->recent().entries().size())
            scriptPage_->loadWithMessage(controller_->recent().entries()[index]);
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
        case ID_OPEN: scriptPage_->openScript(); break;
        case ID_PROC_OPEN: scriptPage_->openProcedures(); break;
        case ID_SAVE:
            try {
                if (!controller_->save()) scriptPage_->saveScriptAs();
            } catch (const std::exception& e) {
                errorBox(kErrorCaption, e.what());
            }
            break;
        case ID_SAVE_AS: scriptPage_->saveScriptAs(); break;
        case ID_PAUSE_CURRENT: scriptPage_->togglePause(); break;
        case ID_PAUSE_ALL: controller_->pauseAll(); break;
        case ID_EXIT:
        case ID_TRAY_CLOSE: PostMessageW(hwnd_, WM_CLOSE, 0, 0); break;
        case ID_EXIT_WO_SAVE:
            closing_ = true;
            DestroyWindow(hwnd_);
            break;
        case ID_CTRL_A: pointAtCursor(); break;
        case ID_CTRL_B:
            if (page_ == 1) scriptPage_->readColourAtPoint();
            else if (clicker_) clicker_->chooseSecondWindow();
            break;
        case ID_SAVE_OPTIONS:
            try {
                storeScriptPageSize();
                if (charPanel_) charPanel_->storeSettings();
                session_->saveSettings();
            } catch (const std::exception& e) {
                errorBox(kErrorCaption, e.what());
            }
            break;
        case ID_FONT: scriptPage_->chooseFont(); break;
        case ID_SELECT_UO_SERVER:
            if (launcher_) launcher_->showServerList();
            break;
        case ID_EDIT_ZOOM: scriptPage_->toggleScriptWindow(); break;
        case ID_SEL_COLOR: {
            const bool on = !(GetMenuState(menu_, ID_SEL_COLOR, MF_BYCOMMAND) & MF_CHECKED);
            CheckMenuItem(menu_, ID_SEL_COLOR, on ? MF_CHECKED : MF_UNCHECKED);
            break;
        }
        case ID_COORDS_REL:
        case ID_COORDS_ABS: {
            const int choice = id == ID_COORDS_REL ? 1 : 2;
            const int now = settings_.get(key::ShowCoordsInCaption) == choice ? 0 : choice;
            settings_.set(key::ShowCoordsInCaption, now);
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
    const int mode = settings_.get(key::ShowCoordsInCaption);
    POINT p;
    if (!mode || !GetCursorPos(&p)) return;
    std::wstring prefix = text(ui::kCoordsAbsolute);
    if (mode == 1) {
        prefix = text(ui::kCoordsRelative);  // to the window under the mouse
        if (HWND under = WindowFromPoint(p)) ScreenToClient(under, &p);
    }
    SetWindowTextW(hwnd_, (prefix + std::to_wstring(p.x) + L"," + std::to_wstring(p.y)).c_str());
}

void MainWindow::close() {
    closing_ = true;
    std::string failure;
    if (controller_) {
        storeScriptPageSize();
        RECT r;
        GetWindowRect(hwnd_, &r);
        settings_.set(key::Top, r.top);
        settings_.set(key::Left, r.left);
        scriptPage_->rememberScriptWindowPlace();
        if (charPanel_) charPanel_->storeSettings();
        failure = session_->shutDown();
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
    settings_.set(key::ScriptWidth, sizing_.scriptSize().width);
    settings_.set(key::ScriptHeight, sizing_.scriptSize().height);
}

void MainWindow::finish() {
    if (macroMenu_) macroMenu_->stop();  // a playback ends with the program
    if (launcher_) launcher_->shutdown();
    bridge_.close();
    if (controller_) controller_->stopAll();
}

bool MainWindow::preTranslate(MSG& msg) {
    if (accelerators_ && TranslateAcceleratorW(hwnd_, accelerators_, &msg)) return true;
    // Tab inside the editor inserts spaces; elsewhere it moves between controls.
    if (scriptPage_ && msg.hwnd == scriptPage_->editor()) return false;
    HWND page = page_ >= 0 && page_ < 5 ? pages_[page_] : nullptr;
    return page && IsDialogMessageW(page, &msg);
}

// ---- window procedures ---------------------------------------------------------------

LRESULT MainWindow::onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_NCCREATE: hwnd_ = hwnd; break;
        case kBridgeMessage: bridge_.serve(); return 0;
        case kRunEndedMessage:
            if (scriptPage_) scriptPage_->runEnded(static_cast<int>(wp));
            return 0;
        case WM_COMMAND: command(LOWORD(wp)); return 0;
        case WM_HOTKEY:
            if (hotkeys_) hotkeys_->fired(wp);
            return 0;
        case kShowPageMessage:
            if (wp < 5) selectPage(static_cast<int>(wp));
            return 0;
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<NMHDR*>(lp);
            if (hdr->hwndFrom == pageTabs_ && hdr->code == TCN_SELCHANGE)
                selectPage(static_cast<int>(SendMessageW(pageTabs_, TCM_GETCURSEL, 0, 0)));
            return 0;
        }
        case WM_SIZE:
            if (wp == SIZE_MAXIMIZED) sizing_.windowMaximised(true);
            else if (wp == SIZE_RESTORED && page_ == 1) sizing_.windowMaximised(false);
            layoutPages();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lp);
            info->ptMinTrackSize = {kMinWindowSize.width, kMinWindowSize.height};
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
            if ((wp & 0xFFF0) == SC_MINIMIZE && settings_.get(key::MinToTray)) {
                if (IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
                return 0;
            }
            if ((wp & 0xFFF0) == SC_MAXIMIZE && holdMinimum_) return 0;
            break;
        case kTrayMessage:
            if (lp == WM_LBUTTONDBLCLK) {
                command(ID_TRAY_RESTORE);
            } else if (lp == WM_RBUTTONUP) {
                if (focusKeeper_) focusKeeper_->comeForwardQuietly();
                else SetForegroundWindow(hwnd_);
                tray_->showMenu(instance_, text(ui::kMenuMaximize), text(ui::kTrayClose));
            }
            return 0;
        case WM_DROPFILES: {
            auto drop = reinterpret_cast<HDROP>(wp);
            wchar_t name[MAX_PATH] = L"";
            const UINT n = DragQueryFileW(drop, 0, name, MAX_PATH);
            DragFinish(drop);
            if (n > 0 && n <= 255) scriptPage_->loadWithMessage(ScriptFromWide(name));
            return 0;
        }
        case WM_TIMER:
            switch (wp) {
                case kTabColourTimer: scriptPage_->tickTabColours(); break;
                case kCoordsTimer: updateCoordsCaption(); break;
                case kPendingTimer:
                    if (controller_) controller_->poll();
                    break;
                case kHintTimer: scriptPage_->tickHint(); break;
                case kRunDisplayTimer: scriptPage_->showRunDisplay(); break;
                default: break;
            }
            return 0;
        case WM_CLOSE: close(); return 0;
        case WM_DESTROY:
            if (scriptPage_) scriptPage_->destroyScriptWindow();
            tray_->show(icon_, false);
            KillTimer(hwnd_, kTabColourTimer);
            KillTimer(hwnd_, kHintTimer);
            KillTimer(hwnd_, kCoordsTimer);
            KillTimer(hwnd_, kPendingTimer);
            KillTimer(hwnd_, kRunDisplayTimer);
            uoAssist_.reset();  // unregisters from UOAssist
            assistWindows_.reset();
            PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace tamrel::win32ui

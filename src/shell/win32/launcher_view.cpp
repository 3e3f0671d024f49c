/*
 * Builds and drives the "Run and login" group on its page: two push-like toggle buttons that start
 * or log in the client, two check boxes, a priority slider and the client path box. Gestures and
 * loaded settings are copied into launcher_.switches() and back into the SettingsModel. The
 * launcher reports through the view's released, clientFound, reportNoWindow and reportStartFailed
 * methods. These only post kReleasedNotice to kStartFailedNotice to the page, and PageSubclass
 * hands them to threadNotice on the page's thread. The "Select UO server" window is made on first
 * use and kept.
 */
#include "shell/win32/launcher_view.h"

#include <commctrl.h>

#include <algorithm>

#include "client/tuo.h"
#include "i18n/launcher_texts.h"
#include "i18n/ui_strings.h"
#include "shell/win32/launcher_ids.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/server_list_window.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// What the threads hand to the window (posted to the page).
constexpr UINT kReleasedNotice = WM_APP + 0x260;     // wParam: LauncherButton
// The window handle travels cast to WPARAM, and threadNotice casts it back.
constexpr UINT kClientFoundNotice = WM_APP + 0x261;  // wParam: the window
constexpr UINT kNoWindowNotice = WM_APP + 0x262;
// Carries no payload: the command line waits in failedLine_, guarded by failedMutex_.
constexpr UINT kStartFailedNotice = WM_APP + 0x263;
constexpr const wchar_t* kErrorCaption = L"Tamrel Error Message";
// Access value handed to processes().open when takeLoginTarget opens the target's process.
constexpr uint32_t kMemoryRead = 0x10;
// Both the room below the group caption and the spacing RowLayout leaves between rows.
constexpr int kGap = 3;

}  // namespace

// The launcher gets *this as its receiver, so its reports arrive through the posting methods
// below.
LauncherView::LauncherView(Host host)
    : host_(host), launcher_(host.runtime->platform, addresses_, *this) {}

// Shuts the launcher down while the view it reports to still exists.
LauncherView::~LauncherView() { shutdown(); }

std::wstring LauncherView::text(int number) const { return WideFromUtf8(host_.runtime->messages.text(number)); }

void LauncherView::create() {
    HWND page = host_.page;
    // Children take the page's font, so their captions and the measurements in layout match the
    // page.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(page, WM_GETFONT, 0, 0));
    auto add = [&](const wchar_t* cls, DWORD style, DWORD exStyle, int id) {
        // Made at a 10x10 placeholder size; layout gives the real positions.
        HWND h = CreateWindowExW(exStyle, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, page,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), host_.instance, nullptr);
        if (h) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return h;
    };
    // A push-like auto check box looks like a button that stays pressed; its checked state decides
    // press or release in command.
    add(L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 0, IDC_START_UO);
    add(L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, 0, IDC_LOGIN_UO);
    add(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, IDC_SUO_MIN);
    add(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0, IDC_SUO_ONLY);
    HWND slider = add(TRACKBAR_CLASSW, TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP, 0, IDC_UO_PRIORITY);
    // Range 1..3 with the middle position as default until loadSettings sets the stored value.
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(1, 3));
    SendMessageW(slider, TBM_SETPOS, TRUE, 2);
    add(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, IDC_SUO_PATH);
    tooltip_ = CreateTooltips(host_.instance, page);
    // Registers this as reference data; PageSubclass reads it back to reach the view.
    SetWindowSubclass(page, PageSubclass, 0x260, reinterpret_cast<DWORD_PTR>(this));
    applyLanguage();
}

void LauncherView::setHint(HWND c, const std::wstring& hint) {
    SetHint(tooltip_, host_.page, c, hint);
}

void LauncherView::applyLanguage() {
    using namespace launcher_text;
    SetWindowTextW(control(IDC_START_UO), text(kStartUO).c_str());
    SetWindowTextW(control(IDC_LOGIN_UO), text(kLogin).c_str());
    SetWindowTextW(control(IDC_SUO_MIN), text(kMin).c_str());
    SetWindowTextW(control(IDC_SUO_ONLY), text(kStartOnly).c_str());
    setHint(control(IDC_LOGIN_UO), text(kLoginHint));
    setHint(control(IDC_SUO_MIN), text(kMinHint));
    setHint(control(IDC_SUO_ONLY), text(kStartOnlyHint));
    // Rebuilds the slider hint in the new language; it also writes the current position to the
    // settings.
    priorityChanged();
    // Only a server window that was already opened needs new texts.
    if (serverList_) serverList_->applyLanguage();
    layout();
}

// The buttons and boxes on one row, the client path and the slider below.
void LauncherView::layout() {
    if (!host_.group) return;
    RECT g;
    if (!GetWindowRect(host_.group, &g)) return;
    // Converts the group's two corners from screen to page client coordinates.
    MapWindowPoints(nullptr, host_.page, reinterpret_cast<POINT*>(&g), 2);
    HWND start = control(IDC_START_UO);
    // "Hj" has both an ascender and a descender, so its height is a full text line.
    const SIZE line = MeasureText(start, L"Hj");
    // Half a digit width, at least 2, plus 2: a 7-pixel "0" gives max(2, 3) + 2 = 5.
    const int margin = std::max<int>(2, MeasureText(start, L"0").cx / 2) + 2;
    // Rows start one text line plus kGap below the group's top, beneath its caption.
    RowLayout rows(g.left + margin, g.top + line.cy + kGap, g.right - margin, kGap);
    HWND slider = control(IDC_UO_PRIORITY);
    rows.place({{start}, {control(IDC_LOGIN_UO)}, {control(IDC_SUO_MIN)}, {control(IDC_SUO_ONLY)}});
    // The path box is sized from a sample path and the slider from six digits in the start
    // button's font.
    rows.place({{control(IDC_SUO_PATH), Fit(control(IDC_SUO_PATH), L"C:\\UO\\client.exe"), 1},
                {slider, Fit(start, L"000000")}});
    // As tall as its rows: the page's spare room stays below the groups.
    const int bottom = rows.bottom() + margin;
    // Changes only the group's size; SWP_NOMOVE keeps its position.
    SetWindowPos(host_.group, nullptr, 0, 0, g.right - g.left, bottom - g.top, SWP_NOMOVE | SWP_NOZORDER);
}

// ---- settings ----------------------------------------------------------------------

void LauncherView::loadSettings() {
    SettingsModel& s = *host_.settings;
    // A stored 0 becomes 1 and a stored 5 becomes 3, keeping the slider in range.
    const int priority = std::clamp(s.get(key::UOPriority), 1, 3);
    SendMessageW(control(IDC_UO_PRIORITY), TBM_SETPOS, TRUE, priority);
    CheckDlgButton(host_.page, IDC_SUO_MIN, s.get(key::StartUOMinimized) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(host_.page, IDC_SUO_ONLY, s.get(key::StartUOOnly) ? BST_CHECKED : BST_UNCHECKED);
    // CheckDlgButton sends no BN_CLICKED, so the switches are set here rather than in command.
    launcher_.switches().minimized = s.get(key::StartUOMinimized);
    launcher_.switches().startOnly = s.get(key::StartUOOnly);
    // Pushes the clamped slider position to the switches and writes it back to the settings.
    priorityChanged();
    std::string path = host_.controller->clientPath();
    // With no path from the controller, the path falls back to the registry's ExePath value, or
    // stays empty.
    if (path.empty())
        path = host_.runtime->platform.registry().readMachineString(client::kClientKey2D, "ExePath").value_or("");
    SetWindowTextW(control(IDC_SUO_PATH), WideFromScript(path).c_str());
}

void LauncherView::priorityChanged() {
    using namespace launcher_text;
    const int position =
        std::clamp(static_cast<int>(SendMessageW(control(IDC_UO_PRIORITY), TBM_GETPOS, 0, 0)), 1, 3);
    launcher_.switches().priority = position;
    host_.settings->set(key::UOPriority, position);
    // Position 1 picks kPriorityBelow, 2 kPriorityNormal and 3 kPriorityAbove.
    const int names[] = {kPriorityBelow, kPriorityNormal, kPriorityAbove};
    setHint(control(IDC_UO_PRIORITY), text(kPriorityHint) + L" (" + text(names[position - 1]) + L")");
}

std::wstring LauncherView::clientPath() const { return WindowText(control(IDC_SUO_PATH)); }

// ---- gestures ----------------------------------------------------------------------

LRESULT CALLBACK LauncherView::PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* view = reinterpret_cast<LauncherView*>(self);
    switch (msg) {
        case WM_COMMAND:
            if (view->command(LOWORD(wp), HIWORD(wp))) return 0;
            break;
        // lp names the scrolling control; horizontal scrolls from other controls go on to the
        // default handling.
        case WM_HSCROLL:
            if (reinterpret_cast<HWND>(lp) == view->control(IDC_UO_PRIORITY)) {
                view->priorityChanged();
                return 0;
            }
            break;
        case kReleasedNotice:
        case kClientFoundNotice:
        case kNoWindowNotice:
        // Posted by the launcher's threads and handled here on the page's thread.
        case kStartFailedNotice: view->threadNotice(msg, wp); return 0;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

bool LauncherView::command(int id, int code) {
    // Only clicks count; other notifications, such as edits in the path box, go on to the default
    // handling.
    if (code != BN_CLICKED) return false;
    // An auto check box has already flipped when BN_CLICKED arrives, so this is the new state.
    const bool checked = IsDlgButtonChecked(host_.page, id) == BST_CHECKED;
    switch (id) {
        case IDC_START_UO:
            if (checked) {
                // Start and login are never both shown down: pressing one unchecks the other.
                CheckDlgButton(host_.page, IDC_LOGIN_UO, BST_UNCHECKED);
                // The client version is read again at each press, so a changed setting takes
                // effect on the next press.
                launcher_.switches().version = host_.settings->get(key::ClientVersion);
                launcher_.pressStart(ScriptFromWide(clientPath()));
            } else {
                launcher_.releaseStart();
            }
            return true;
        case IDC_LOGIN_UO:
            if (checked) {
                CheckDlgButton(host_.page, IDC_START_UO, BST_UNCHECKED);
                launcher_.switches().version = host_.settings->get(key::ClientVersion);
                launcher_.pressLogin();
            } else {
                launcher_.releaseLogin();
            }
            return true;
        case IDC_SUO_MIN:
            launcher_.switches().minimized = checked;
            host_.settings->set(key::StartUOMinimized, checked);
            return true;
        case IDC_SUO_ONLY:
            launcher_.switches().startOnly = checked;
            host_.settings->set(key::StartUOOnly, checked);
            return true;
        default: return false;
    }
}

// Returns false and does nothing unless the login button is down; otherwise binds the window and
// its opened process as the login target.
bool LauncherView::takeLoginTarget(platform::WindowHandle window) {
    if (!launcher_.switches().loginDown) return false;
    auto& platform = host_.runtime->platform;
    launcher_.loginTarget().set(window, platform.processes().open(platform.windows().processId(window), kMemoryRead,
                                                                  true));
    return true;
}

void LauncherView::showServerList() {
    if (!serverList_) {
        std::wstring path = clientPath();
        // Keeps the directory: "C:\UO\client.exe" gives "C:\UO", and a path with no slash gives an
        // empty string.
        const size_t slash = path.find_last_of(L"\\/");
        path = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
        serverList_ = std::make_unique<ServerListWindow>(host_.instance, host_.main, *host_.runtime);
        // On a failed create the pointer is dropped, so the next call tries again.
        if (!serverList_->create(path)) {
            serverList_.reset();
            return;
        }
    }
    // A window that already exists is only shown again; its path stays the one given on creation.
    serverList_->show();
}

void LauncherView::shutdown() { launcher_.shutdown(); }

// ---- what the threads ask ----------------------------------------------------------

void LauncherView::released(LauncherButton button) {
    // Called from launcher threads, so it only posts; the UI work waits for threadNotice.
    PostMessageW(host_.page, kReleasedNotice, static_cast<WPARAM>(button), 0);
}

void LauncherView::clientFound(platform::WindowHandle window) {
    PostMessageW(host_.page, kClientFoundNotice, static_cast<WPARAM>(window), 0);
}

void LauncherView::reportNoWindow() { PostMessageW(host_.page, kNoWindowNotice, 0, 0); }

void LauncherView::reportStartFailed(const std::string& commandLine) {
    {
        std::lock_guard lock(failedMutex_);
        // Stored under the lock so threadNotice reads a whole string, never a half-written one.
        failedLine_ = commandLine;
    }
    PostMessageW(host_.page, kStartFailedNotice, 0, 0);
}

void LauncherView::threadNotice(UINT msg, WPARAM wp) {
    switch (msg) {
        case kReleasedNotice: {
            // wp carries the LauncherButton that released sent.
            const bool start = static_cast<LauncherButton>(wp) == LauncherButton::Start;
            // A button pressed again since the thread let go stays down.
            const bool down = start ? launcher_.switches().startDown.load() : launcher_.switches().loginDown.load();
            // The down flags are atomics, read here for the button's current state.
            if (!down) CheckDlgButton(host_.page, start ? IDC_START_UO : IDC_LOGIN_UO, BST_UNCHECKED);
            break;
        }
        case kClientFoundNotice:
            host_.controller->bindLastClient(static_cast<platform::WindowHandle>(wp));
            break;
        case kNoWindowNotice:
            // Brings the main window forward so the error box is not hidden behind another window.
            SetForegroundWindow(host_.main);
            MessageBoxW(host_.main, text(ui::kNoWorkWindow).c_str(), kErrorCaption, MB_OK | MB_ICONERROR);
            // Runs only after the modal box is dismissed, telling the launcher the notice was
            // closed.
            launcher_.noticeClosed();
            break;
        case kStartFailedNotice: {
            std::string line;
            {
                std::lock_guard lock(failedMutex_);
                line = failedLine_;
            }
            // The caption text is followed by the failed command line.
            MessageBoxW(host_.main, (text(launcher_text::kCantStart) + WideFromScript(line)).c_str(), kErrorCaption,
                        MB_OK | MB_ICONERROR);
            break;
        }
        default: break;
    }
}

}  // namespace tamrel::win32ui

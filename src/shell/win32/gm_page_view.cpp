// The GM page group of the "Misc." page: the watched window's button, the
// flash and beep boxes, and the watcher's reports shown on the main thread.
#include "client/client_windows.h"
#include "client/memory_reader.h"
#include "i18n/sidetools_texts.h"
#include "shell/win32/resource.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {
namespace {

// Message the watcher's hooks post to the Misc. page, so that its reports are handled by
// gmPageEvent on the page's thread; wParam carries one GMReport value and lParam is unused.
constexpr UINT kGMPageMessage = WM_APP + 0x61;
// The wParam values of kGMPageMessage: two for a page starting or ending, two for a read failure
// that either stops with an error caption or informs with a message box.
enum GMReport : WPARAM { kStarted = 1, kEnded = 2, kFailedStop = 3, kFailedInform = 4 };

void Flash(HWND w, bool on) {
    FLASHWINFO info{};
    info.cbSize = sizeof info;
    info.hwnd = w;
    // FLASHW_TIMER keeps the window flashing until a call with FLASHW_STOP, which gmPageEvent
    // makes when the page ends.
    info.dwFlags = on ? (FLASHW_ALL | FLASHW_TIMER) : FLASHW_STOP;  // on: until stopped
    FlashWindowEx(&info);
}

}  // namespace

void SideToolsView::createGMPage() {
    HWND page = host_.miscPage;
    add(page, L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, IDC_GM_WINDOW);
    add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_GM_FLASH);
    add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_GM_BEEP);
    // The beep box shows the saved GMPageAlarm choice but stays disabled until watching starts,
    // since watchGMPage enables it only while on.
    CheckDlgButton(page, IDC_GM_BEEP, host_.settings->get(key::GMPageAlarm) ? BST_CHECKED : 0);
    EnableWindow(misc(IDC_GM_BEEP), FALSE);
}

void SideToolsView::gmPageLanguage() {
    HWND page = host_.miscPage;
    if (!gmWindow_) SetDlgItemTextW(page, IDC_GM_WINDOW, text(ui::kGMPageChoose).c_str());
    setHint(misc(IDC_GM_WINDOW), text(ui::kGMPageHint));
    SetDlgItemTextW(page, IDC_GM_FLASH, text(ui::kGMPageFlash).c_str());
    SetDlgItemTextW(page, IDC_GM_BEEP, text(ui::kGMPageBeep).c_str());
}

int SideToolsView::layoutGMPage(int top) {
    HWND button = misc(IDC_GM_WINDOW);
    // The window button is at least as wide as twelve W's, so that a character name usually fits,
    // or wider when its own text needs more.
    return FillSideGroup(host_.miscPage, IDC_GMPAGE_GROUP, top,
                         {{{button, std::max(Fit(button, L"WWWWWWWWWWWW"), FittingWidth(button))},
                           {misc(IDC_GM_FLASH)},
                           {misc(IDC_GM_BEEP)}}});
}

bool SideToolsView::gmPageCommand(int id, int code) {
    if (code != BN_CLICKED) return false;
    HWND page = host_.miscPage;
    switch (id) {
        // The push-like button only stays down; pointCaptured reads its checked state when the
        // point is captured over a window.
        case IDC_GM_WINDOW: return true;  // down: Ctrl+A chooses the window
        // Checking the flash box starts the watcher, unchecking it stops the watcher and disables
        // the beep box.
        case IDC_GM_FLASH: watchGMPage(IsDlgButtonChecked(page, IDC_GM_FLASH) == BST_CHECKED); return true;
        case IDC_GM_BEEP:
            host_.settings->set(key::GMPageAlarm, IsDlgButtonChecked(page, IDC_GM_BEEP) == BST_CHECKED);
            return true;
        default: return false;
    }
}

// Without the window button down this returns false and leaves the point alone; otherwise the
// button pops up and the window under the point becomes the watched one.
bool SideToolsView::pointCaptured(platform::WindowHandle under) {
    if (IsDlgButtonChecked(host_.miscPage, IDC_GM_WINDOW) != BST_CHECKED) return false;
    CheckDlgButton(host_.miscPage, IDC_GM_WINDOW, BST_UNCHECKED);
    platform::Platform& p = host_.runtime->platform;
    const bool watching = gmWatcher_->running();
    // A running watcher is stopped before the window and process change and started again
    // afterwards, because its hooks capture the process handle when they are built.
    if (watching) watchGMPage(false);
    gmWindow_ = under;
    gmProcess_ = p.processes().open(p.windows().processId(under), client::ClientAccess);
    // The button names the character of the watched client.
    ClientAddresses addresses;
    ClientMemoryReader reader(p.processes(), addresses);
    const int version = host_.runtime->options.clientVersion;
    // Without an opened process, or when the status cannot be read, the button falls back to the
    // "choose" text.
    const auto status = gmProcess_ ? reader.readStatus(gmProcess_.get(), version) : std::nullopt;
    SetDlgItemTextW(host_.miscPage, IDC_GM_WINDOW,
                    status ? WideFromScript(status->Name).c_str() : text(ui::kGMPageChoose).c_str());
    if (watching) watchGMPage(true);
    return true;
}

void SideToolsView::watchGMPage(bool on) {
    HWND page = host_.miscPage;
    EnableWindow(misc(IDC_GM_BEEP), on);
    if (!on) {
        gmWatcher_->stop();
        return;
    }
    platform::Platform& p = host_.runtime->platform;
    // Without a chosen window the last client window is taken, else the first; when neither exists
    // gmWindow_ stays empty, no process is opened and the hooks read nothing.
    if (!gmWindow_) {
        gmWindow_ = host_.controller->lastClientWindow();
        if (!gmWindow_) gmWindow_ = host_.controller->firstClientWindow();
        if (gmWindow_) gmProcess_ = p.processes().open(p.windows().processId(gmWindow_), client::ClientAccess);
    }
    // The raw process handle is captured by value in readMessage, so the hooks keep reading this
    // process until watching is started again.
    const platform::RawProcess process = gmProcess_.get();
    Runtime* runtime = host_.runtime;
    // Shared, so every readMessage call and every copy of the hook works on the same address set.
    auto addresses = std::make_shared<ClientAddresses>();
    GMPageWatcher::Hooks hooks;
    // Each read builds a reader over the shared addresses and uses the client version option as it
    // is at that moment; a null process yields no message.
    hooks.readMessage = [runtime, process, addresses]() -> std::optional<std::string> {
        if (!process) return std::nullopt;
        ClientMemoryReader reader(runtime->platform.processes(), *addresses);
        return reader.readMessage(process, runtime->options.clientVersion);
    };
    // Chosen on every call, so option changes take effect while watching; the stop and pause
    // options both count as stopping.
    hooks.errorAction = [runtime] {
        return GMReadErrorActionOf(runtime->options.stopOnReadError || runtime->options.pauseOnReadError,
                                   runtime->options.reportReadError);
    };
    // The hooks only post messages; all window work waits for gmPageEvent.
    hooks.page = [page](GMPageEvent e) {
        PostMessageW(page, kGMPageMessage, e == GMPageEvent::PageStarted ? kStarted : kEnded, 0);
    };
    hooks.failed = [page](GMReadErrorAction a) {
        PostMessageW(page, kGMPageMessage, a == GMReadErrorAction::StopWithError ? kFailedStop : kFailedInform, 0);
    };
    gmWatcher_->start(std::move(hooks));
}

void SideToolsView::gmPageEvent(WPARAM kind, LPARAM) {
    HWND page = host_.miscPage;
    // The watched platform handle is used here as the client's HWND.
    const HWND watched = reinterpret_cast<HWND>(gmWindow_);
    switch (kind) {
        case kStarted:
            // The beep plays only when the box is checked; the flash runs until kEnded stops it.
            if (IsDlgButtonChecked(page, IDC_GM_BEEP) == BST_CHECKED) PlayAlarmSound();
            if (watched) Flash(watched, true);
            gmFlashing_ = true;
            break;
        case kEnded:
            // gmFlashing_ keeps an end without a preceding start from touching the window's flash
            // state.
            if (watched && gmFlashing_) Flash(watched, false);
            gmFlashing_ = false;
            break;
        case kFailedStop:
        case kFailedInform:
            // Any read failure ends watching: the watcher stops, the flash box is unchecked and
            // the beep box disabled, as watchGMPage(false) would leave them.
            gmWatcher_->stop();
            CheckDlgButton(page, IDC_GM_FLASH, BST_UNCHECKED);
            EnableWindow(misc(IDC_GM_BEEP), FALSE);
            if (kind == kFailedStop) {
                // Stopping with an error puts the error caption on the window button; informing
                // instead shows a message box.
                SetDlgItemTextW(page, IDC_GM_WINDOW, text(ui::kGMPageErrorCaption).c_str());
            } else {
                // The client comes forward first, so that the main window ends up in front of it
                // when the error box opens.
                if (watched) SetForegroundWindow(watched);
                SetForegroundWindow(host_.main);
                host_.errorBox(kErrorCaption, textUtf8(ui::kGMPageError));
            }
            break;
        default: break;
    }
}

}  // namespace tamrel::win32ui

#include "shell/win32/clicker_view.h"

#include <commctrl.h>

#include <algorithm>

#include "client/key_names.h"
#include "i18n/hotkey_texts.h"
#include "shell/win32/controls.h"
#include "shell/win32/hotkey_ids.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/tooltips.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"
#include "text/int_conv.h"

namespace tamrel::win32ui {
namespace {

constexpr UINT_PTR kTimerFirst = 0x7C00;  // a timer per channel on the page
constexpr int kGap = 3;

std::string PointText(platform::Point p) { return std::to_string(p.x) + ", " + std::to_string(p.y); }

}  // namespace

ClickerView::ClickerView(Host host)
    : host_(host), clicker_(host.runtime->platform, [r = host.runtime](int32_t upTo) {
          return upTo > 0 ? 1 + r->random.draw(upTo) : 1;
      }) {}

std::wstring ClickerView::text(int number) const { return WideFromUtf8(host_.runtime->messages.text(number)); }

void ClickerView::create() {
    HWND page = host_.page;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(page, WM_GETFONT, 0, 0));
    auto add = [&](const wchar_t* cls, DWORD style, int id) {
        HWND h = CreateWindowExW(cls == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, cls, L"",
                                 WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, page,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), host_.instance, nullptr);
        SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        return h;
    };
    for (HWND& h : headers_) h = add(L"STATIC", SS_LEFT, -1);
    for (int ch = 0; ch < kClickerChannels; ++ch) {
        add(L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, IDC_CLICK_START_FIRST + ch);
        HWND combo = add(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, IDC_CLICK_ACTION_FIRST + ch);
        if (ch > 0)
            for (const auto& k : client::KeyNames)
                SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromScript(k.name).c_str()));
        add(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_CLICK_INTERVAL_FIRST + ch);
        add(L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_CLICK_COUNT_FIRST + ch);
        if (ch > 0) add(L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_CLICK_BACKSPACE_FIRST + ch);
    }
    tooltip_ = CreateTooltips(host_.instance, page);
    SetWindowSubclass(page, PageSubclass, 3, reinterpret_cast<DWORD_PTR>(this));
    applyLanguage();
}

void ClickerView::applyLanguage() {
    HWND types = control(IDC_CLICK_ACTION_FIRST, 0);
    const int chosen = static_cast<int>(SendMessageW(types, CB_GETCURSEL, 0, 0));
    SendMessageW(types, CB_RESETCONTENT, 0, 0);
    for (int t = 0; t < 4; ++t)
        SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text(ui::kClickTypeFirst + t).c_str()));
    SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    for (int ch = 1; ch < kClickerChannels; ++ch) {
        SetWindowTextW(control(IDC_CLICK_START_FIRST, ch), text(ui::kClickerStart).c_str());
    }
    SetWindowTextW(headers_[0], text(ui::kClickerKey).c_str());
    SetWindowTextW(headers_[1], text(ui::kClickerInterval).c_str());
    SetWindowTextW(headers_[2], text(ui::kClickerCount).c_str());
    SetWindowTextW(headers_[3], text(ui::kClickerBackspace).c_str());
    layout();
}

// Rows under the group's caption: the start button as wide as its widest
// text, the edits and the box as their texts need, the combo box the rest.
void ClickerView::layout() {
    if (!host_.group) return;
    RECT g;
    GetWindowRect(host_.group, &g);
    MapWindowPoints(nullptr, host_.page, reinterpret_cast<POINT*>(&g), 2);
    HWND any = control(IDC_CLICK_START_FIRST, 1);
    const SIZE line = MeasureText(any, L"Ag");
    const int rowH = line.cy + 7;
    const auto widest = [&](HWND w, std::initializer_list<std::wstring> texts) {
        int most = 0;
        for (const auto& t : texts) most = std::max<int>(most, MeasureText(w, t).cx);
        return most;
    };
    HWND point = control(IDC_CLICK_START_FIRST, 0);
    const int startW = std::max(widest(any, {WindowText(any)}), widest(point, {WindowText(point)})) + 12;
    const int intervalW = std::max(widest(any, {L"00000"}), widest(headers_[1], {WindowText(headers_[1])})) + 8;
    const int countW = std::max(widest(any, {L"-000"}), widest(headers_[2], {WindowText(headers_[2])})) + 8;
    // The backspace boxes show no caption of their own: the column's title names them.
    const int bsW = std::max<int>(GetSystemMetrics(SM_CXMENUCHECK) + 4, widest(headers_[3], {WindowText(headers_[3])}));
    RECT page;
    GetClientRect(host_.page, &page);
    const int left = g.left + 6, right = std::min<int>(g.right, page.right - 4) - 6;
    const int comboW = std::max<int>(right - left - startW - intervalW - countW - bsW - 4 * kGap, 40);
    int y = g.top + line.cy + 2;
    const int xCombo = left + startW + kGap, xInterval = xCombo + comboW + kGap, xCount = xInterval + intervalW + kGap;
    // The key column's title may reach over the start buttons, which have none.
    const int keyTitleW = widest(headers_[0], {WindowText(headers_[0])});
    const int xKeyTitle = std::max(left, xCombo + comboW - keyTitleW);
    MoveWindow(headers_[0], xKeyTitle, y, xCombo + comboW - xKeyTitle, line.cy, TRUE);
    MoveWindow(headers_[1], xInterval, y, intervalW, line.cy, TRUE);
    MoveWindow(headers_[2], xCount, y, countW, line.cy, TRUE);
    MoveWindow(headers_[3], xCount + countW + kGap, y, bsW, line.cy, TRUE);
    y += line.cy + 2;
    for (int ch = 0; ch < kClickerChannels; ++ch, y += rowH + 1) {
        MoveWindow(control(IDC_CLICK_START_FIRST, ch), left, y, startW, rowH, TRUE);
        MoveWindow(control(IDC_CLICK_ACTION_FIRST, ch), xCombo, y, comboW, rowH * 10, TRUE);
        FitDroppedList(control(IDC_CLICK_ACTION_FIRST, ch));
        MoveWindow(control(IDC_CLICK_INTERVAL_FIRST, ch), xInterval, y, intervalW, rowH, TRUE);
        MoveWindow(control(IDC_CLICK_COUNT_FIRST, ch), xCount, y, countW, rowH, TRUE);
        if (ch > 0) MoveWindow(control(IDC_CLICK_BACKSPACE_FIRST, ch), xCount + countW + kGap, y, bsW, rowH, TRUE);
    }
    // The group grows to hold its rows.
    if (y + 4 > g.bottom)
        SetWindowPos(host_.group, nullptr, 0, 0, g.right - g.left, y + 4 - g.top, SWP_NOMOVE | SWP_NOZORDER);
}

// ---- settings ----------------------------------------------------------------------

void ClickerView::loadSettings() {
    const SettingsModel& s = *host_.settings;
    loading_ = true;
    SendMessageW(control(IDC_CLICK_ACTION_FIRST, 0), CB_SETCURSEL, static_cast<WPARAM>(s.get(key::ClickMouse)), 0);
    SetWindowTextW(control(IDC_CLICK_INTERVAL_FIRST, 0), WideFromScript(s.get(key::ClickMouseInterval)).c_str());
    SetWindowTextW(control(IDC_CLICK_COUNT_FIRST, 0), WideFromScript(s.get(key::ClickMouseCount)).c_str());
    // The point is kept with its text, so a restart clicks where the text says.
    const std::string coords = s.get(key::ClickMouseCoords);
    const size_t comma = coords.find(',');
    const auto x = TryStrToInt(coords.substr(0, comma));
    const auto y = comma == std::string::npos ? std::nullopt : TryStrToInt(coords.substr(comma + 1 + (coords.size() > comma + 1 && coords[comma + 1] == ' ')));
    if (x && y) setPoint({*x, *y});
    else SetWindowTextW(control(IDC_CLICK_START_FIRST, 0), WideFromScript(coords).c_str());
    for (int ch = 1; ch < kClickerChannels; ++ch) {
        const size_t k = static_cast<size_t>(ch - 1);  // key channels 1 to 5
        SendMessageW(control(IDC_CLICK_ACTION_FIRST, ch), CB_SETCURSEL, static_cast<WPARAM>(s.get(key::ClickKey[k])), 0);
        SetWindowTextW(control(IDC_CLICK_INTERVAL_FIRST, ch), WideFromScript(s.get(key::ClickKeyInterval[k])).c_str());
        SetWindowTextW(control(IDC_CLICK_COUNT_FIRST, ch), WideFromScript(s.get(key::ClickKeyCount[k])).c_str());
        SetChecked(control(IDC_CLICK_BACKSPACE_FIRST, ch), s.get(key::ClickKeyBackspace[k]));
    }
    loading_ = false;
}

void ClickerView::storeSettings(int ch) {
    if (loading_) return;
    SettingsModel& s = *host_.settings;
    const ClickerSettings c = settingsOf(ch);
    if (ch == 0) {
        s.set(key::ClickMouse, c.action);
        s.set(key::ClickMouseInterval, c.interval);
        s.set(key::ClickMouseCount, c.count);
        return;
    }
    const size_t k = static_cast<size_t>(ch - 1);
    s.set(key::ClickKey[k], c.action);
    s.set(key::ClickKeyInterval[k], c.interval);
    s.set(key::ClickKeyCount[k], c.count);
    s.set(key::ClickKeyBackspace[k], c.backspace);
}

ClickerSettings ClickerView::settingsOf(int ch) const {
    ClickerSettings c;
    c.action = static_cast<int>(SendMessageW(control(IDC_CLICK_ACTION_FIRST, ch), CB_GETCURSEL, 0, 0));
    c.interval = ScriptFromWide(WindowText(control(IDC_CLICK_INTERVAL_FIRST, ch)));
    c.count = ScriptFromWide(WindowText(control(IDC_CLICK_COUNT_FIRST, ch)));
    c.backspace = ch > 0 && Checked(control(IDC_CLICK_BACKSPACE_FIRST, ch));
    return c;
}

// ---- the channels ----------------------------------------------------------------------

void ClickerView::startToggled(int ch) {
    HWND button = control(IDC_CLICK_START_FIRST, ch);
    if (!Checked(button)) return stop(ch);
    platform::WindowHandle last = host_.controller->lastClientWindow();
    const Clicker::StartOutcome out = clicker_.start(ch, settingsOf(ch), last);
    if (!Clicker::UsesSecondWindow(ch) && last) host_.controller->bindLastClient(last);
    if (out.refusal != Clicker::Refusal::None) {
        SetChecked(button, false);
        MessageBoxW(host_.main, WideFromUtf8(ClickerRefusalText(host_.runtime->messages, ch, out.refusal)).c_str(),
                    WideFromUtf8(kErrorCaption).c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    if (!SetTimer(host_.page, kTimerFirst + static_cast<UINT_PTR>(ch), static_cast<UINT>(out.interval), nullptr)) {
        SetChecked(button, false);
        return;
    }
    EnableWindow(control(IDC_CLICK_ACTION_FIRST, ch), FALSE);
    EnableWindow(control(IDC_CLICK_COUNT_FIRST, ch), FALSE);
}

void ClickerView::stop(int ch) {
    KillTimer(host_.page, kTimerFirst + static_cast<UINT_PTR>(ch));
    EnableWindow(control(IDC_CLICK_ACTION_FIRST, ch), TRUE);
    EnableWindow(control(IDC_CLICK_COUNT_FIRST, ch), TRUE);
}

void ClickerView::tick(int ch) {
    const Clicker::TickOutcome out = clicker_.tick(ch, settingsOf(ch), host_.controller->lastClientWindow());
    switch (out.result) {
        case Clicker::TickResult::Finished:
            SetChecked(control(IDC_CLICK_START_FIRST, ch), false);
            stop(ch);
            break;
        case Clicker::TickResult::Acted:
            // Armed for the time left until the next action is due.
            if (!SetTimer(host_.page, kTimerFirst + static_cast<UINT_PTR>(ch), static_cast<UINT>(out.wait), nullptr)) {
                SendMessageW(control(IDC_CLICK_START_FIRST, ch), BM_SETCHECK, BST_UNCHECKED, 0);
                stop(ch);
            }
            break;
        case Clicker::TickResult::BadInterval:
            SetTimer(host_.page, kTimerFirst + static_cast<UINT_PTR>(ch), static_cast<UINT>(out.wait), nullptr);
            // The channel goes on at its last interval; one box at a time.
            if (reporting_) break;
            reporting_ = true;
            MessageBoxW(host_.main, text(ui::kSetCorrectInterval).c_str(), WideFromUtf8(kErrorCaption).c_str(),
                        MB_OK | MB_ICONERROR);
            reporting_ = false;
            break;
    }
}

void ClickerView::toggleChannel(int ch) {
    HWND button = control(IDC_CLICK_START_FIRST, ch);
    const bool down = Checked(button);
    SetChecked(button, !down);
    startToggled(ch);
}

void ClickerView::setPoint(platform::Point client) {
    clicker_.setPoint((static_cast<uint32_t>(client.x) & 0xFFFFu) | (static_cast<uint32_t>(client.y) << 16));
    const std::string caption = PointText(client);
    SetWindowTextW(control(IDC_CLICK_START_FIRST, 0), WideFromUtf8(caption).c_str());
    layout();
    if (!loading_) host_.settings->set(key::ClickMouseCoords, caption);
}

void ClickerView::chooseSecondWindow() {
    auto& platform = host_.runtime->platform;
    clicker_.setSecondWindow(platform.windows().windowFromPoint(platform.input().cursorPos()));
    MessageBoxW(host_.main, text(ui::kSecondWindowSet).c_str(), WideFromUtf8(kErrorCaption).c_str(), MB_OK);
}

void ClickerView::setStartHints(const std::array<std::string, 5>& keyTexts) {
    for (int ch = 1; ch < kClickerChannels; ++ch)
        SetHint(tooltip_, host_.page, control(IDC_CLICK_START_FIRST, ch),
                WideFromScript(keyTexts[static_cast<size_t>(ch - 1)]));
}

bool ClickerView::command(int id, int code) {
    const auto channelOf = [&](int first) { return id >= first && id < first + kClickerChannels ? id - first : -1; };
    if (int ch = channelOf(IDC_CLICK_START_FIRST); ch >= 0) {
        if (code == BN_CLICKED) startToggled(ch);
        return true;
    }
    if (int ch = channelOf(IDC_CLICK_ACTION_FIRST); ch >= 0) {
        if (code == CBN_SELCHANGE) storeSettings(ch);
        return true;
    }
    for (int first : {IDC_CLICK_INTERVAL_FIRST, IDC_CLICK_COUNT_FIRST})
        if (int ch = channelOf(first); ch >= 0) {
            if (code == EN_CHANGE) storeSettings(ch);
            return true;
        }
    if (int ch = channelOf(IDC_CLICK_BACKSPACE_FIRST); ch > 0) {
        if (code == BN_CLICKED) storeSettings(ch);
        return true;
    }
    return false;
}

LRESULT CALLBACK ClickerView::PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR self) {
    auto* view = reinterpret_cast<ClickerView*>(self);
    switch (msg) {
        case WM_COMMAND:
            if (view->command(LOWORD(wp), HIWORD(wp))) return 0;
            break;
        case WM_TIMER:
            if (wp >= kTimerFirst && wp < kTimerFirst + kClickerChannels) {
                view->tick(static_cast<int>(wp - kTimerFirst));
                return 0;
            }
            break;
        case WM_SIZE: view->layout(); break;
        default: break;
    }
    return DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace tamrel::win32ui

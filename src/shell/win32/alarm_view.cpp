// The alarm group of the "Misc." page: the time, the pause between signals,
// "Script" and the On\Off button with its timer.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "i18n/sidetools_texts.h"
#include "shell/alarm_clock.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// Identifier of the alarm's timer on the Misc page; switchAlarm sets and kills it under this id,
// so no other timer on that page may use it.
constexpr UINT_PTR kAlarmTimer = 0x7D00;
constexpr int kGap = 3;

}  // namespace

// Creates the alarm controls on the Misc page and gives them the stored values.
void SideToolsView::createAlarm() {
    HWND page = host_.miscPage;
    const SettingsModel& s = *host_.settings;
    add(page, L"STATIC", SS_LEFT, IDC_ALARM_TIME_LABEL);
    struct Field {
        int edit, spin, top;
        Setting<int32_t> key;
    };
    // Hour and minute share one loop; top is the highest value each spin allows, and the stored
    // value is clamped into 0..top before it becomes the position, e.g. a stored hour of 30 shows
    // 23.
    for (const Field& f : {Field{IDC_ALARM_HOUR, IDC_ALARM_HOUR_SPIN, 23, key::AlarmHour},
                           Field{IDC_ALARM_MINUTE, IDC_ALARM_MINUTE_SPIN, 59, key::AlarmMin}}) {
        add(page, L"EDIT", ES_NUMBER | WS_TABSTOP, f.edit);
        // UDS_SETBUDDYINT makes the spin write its position into the edit as text; UDS_WRAP turns
        // 23 into 0 for hours and 59 into 0 for minutes.
        HWND spin = add(page, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_WRAP, f.spin);
        // The buddy is set before the position, so that UDM_SETPOS32 writes the starting value
        // into the edit.
        SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(misc(f.edit)), 0);
        SendMessageW(spin, UDM_SETRANGE32, 0, f.top);
        SendMessageW(spin, UDM_SETPOS32, 0, std::clamp(s.get(f.key), 0, f.top));
    }
    add(page, L"STATIC", SS_LEFT, IDC_ALARM_DELAY_LABEL);
    add(page, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_ALARM_DELAY, WideFromScript(s.get(key::AlarmDelay)));
    add(page, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_ALARM_SCRIPT);
    // BS_PUSHLIKE draws the On/Off check box as a button that stays pressed while the alarm runs.
    add(page, L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, IDC_ALARM_SWITCH);
}

void SideToolsView::alarmLanguage() {
    HWND page = host_.miscPage;
    SetDlgItemTextW(page, IDC_ALARM_TIME_LABEL, text(ui::kAlarmTime).c_str());
    SetDlgItemTextW(page, IDC_ALARM_DELAY_LABEL, text(ui::kAlarmDelay).c_str());
    SetDlgItemTextW(page, IDC_ALARM_SCRIPT, text(ui::kAlarmScript).c_str());
    setHint(misc(IDC_ALARM_SCRIPT), text(ui::kAlarmScriptHint));
    // While the alarm runs the switch shows the clock caption, so only an idle switch gets the
    // On/Off text.
    if (!alarmOn_) SetDlgItemTextW(page, IDC_ALARM_SWITCH, text(ui::kAlarmOnOff).c_str());
}

int SideToolsView::layoutAlarm(int top) {
    const int spin = GetSystemMetrics(SM_CXVSCROLL);
    HWND hour = misc(IDC_ALARM_HOUR), sw = misc(IDC_ALARM_SWITCH);
    // The switch must fit both its idle text and a running clock caption, whichever is wider.
    const int switchWidth = std::max(Fit(sw, text(ui::kAlarmOnOff)), Fit(sw, L"00:00:00"));
    return FillSideGroup(host_.miscPage, IDC_ALARM_GROUP, top,
                     {{{misc(IDC_ALARM_TIME_LABEL)},
                       {hour, Fit(hour, L"000")},
                       {misc(IDC_ALARM_HOUR_SPIN), spin},
                       {misc(IDC_ALARM_MINUTE), Fit(hour, L"000")},
                       {misc(IDC_ALARM_MINUTE_SPIN), spin},
                       {misc(IDC_ALARM_DELAY_LABEL)},
                       {misc(IDC_ALARM_DELAY), Fit(misc(IDC_ALARM_DELAY), L"000000")},
                       {misc(IDC_ALARM_SCRIPT)},
                       {sw, switchWidth}}});
}

bool SideToolsView::alarmCommand(int id, int code) {
    HWND page = host_.miscPage;
    SettingsModel& s = *host_.settings;
    switch (id) {
        case IDC_ALARM_HOUR:
        case IDC_ALARM_MINUTE:
            if (code == EN_CHANGE) {
                BOOL ok = FALSE;
                const UINT v = GetDlgItemInt(page, id, &ok, FALSE);
                // GetDlgItemInt fails on empty or non-numeric text; values above 23 hours or 59
                // minutes are ignored rather than clamped, so the setting keeps its last valid
                // value while the user types.
                if (ok && v <= (id == IDC_ALARM_HOUR ? 23u : 59u))
                    s.set(id == IDC_ALARM_HOUR ? key::AlarmHour : key::AlarmMin, static_cast<int32_t>(v));
            }
            // Only EN_CHANGE counts as handled; other notices from these edits go back to the
            // caller.
            return code == EN_CHANGE;
        case IDC_ALARM_DELAY:
            if (code == EN_CHANGE) s.set(key::AlarmDelay, ScriptFromWide(WindowText(misc(IDC_ALARM_DELAY))));
            return code == EN_CHANGE;
        case IDC_ALARM_SWITCH:
            // The auto check box has already toggled when BN_CLICKED arrives, so its new state
            // says whether to start or stop.
            if (code == BN_CLICKED) switchAlarm(IsDlgButtonChecked(page, IDC_ALARM_SWITCH) == BST_CHECKED);
            return code == BN_CLICKED;
        default: return false;
    }
}

void SideToolsView::switchAlarm(bool on) {
    HWND page = host_.miscPage;
    alarmOn_ = on;
    CheckDlgButton(page, IDC_ALARM_SWITCH, on ? BST_CHECKED : BST_UNCHECKED);
    // The alarm time can't be edited while the alarm runs.
    for (int id : {IDC_ALARM_HOUR, IDC_ALARM_HOUR_SPIN, IDC_ALARM_MINUTE, IDC_ALARM_MINUTE_SPIN})
        EnableWindow(misc(id), !on);
    if (!on) {
        // KillTimer on a timer that is not set merely fails, so switching off twice does nothing
        // more.
        KillTimer(page, kAlarmTimer);
        SetDlgItemTextW(page, IDC_ALARM_SWITCH, text(ui::kAlarmOnOff).c_str());
        return;
    }
    // AlarmInterval turns the delay text into the timer interval, and the value is written back so
    // the field shows the interval actually used.
    const int interval = AlarmInterval(ScriptFromWide(WindowText(misc(IDC_ALARM_DELAY))));
    SetDlgItemTextW(page, IDC_ALARM_DELAY, std::to_wstring(interval).c_str());
    SetDlgItemTextW(page, IDC_ALARM_SWITCH,
                    WideFromUtf8(AlarmCaption(host_.runtime->platform.clock().localTime())).c_str());
    // If the timer can't be made, the alarm switches itself off again; that call takes the off
    // branch and returns without recursing further.
    if (!SetTimer(page, kAlarmTimer, static_cast<UINT>(interval), nullptr)) switchAlarm(false);
}

void SideToolsView::alarmTick() {
    // A tick that arrives after the alarm was switched off is ignored.
    if (!alarmOn_) return;
    const platform::LocalTime now = host_.runtime->platform.clock().localTime();
    SetDlgItemTextW(host_.miscPage, IDC_ALARM_SWITCH, WideFromUtf8(AlarmCaption(now)).c_str());
    const SettingsModel& s = *host_.settings;
    // AlarmAt compares the current time with the stored hour and minute and decides whether to
    // wait, fire or switch off.
    switch (AlarmAt(now, s.get(key::AlarmHour), s.get(key::AlarmMin))) {
        case AlarmTick::Wait: break;
        case AlarmTick::Fire:
            // With "Script" checked, the alarm switches off before it starts the shown script, so
            // the script starts once. Otherwise the alarm only plays the sound and stays on,
            // leaving later ticks to AlarmAt.
            if (IsDlgButtonChecked(host_.miscPage, IDC_ALARM_SCRIPT) == BST_CHECKED) {
                switchAlarm(false);
                if (host_.startShownScript) host_.startShownScript();
            } else {
                PlayAlarmSound();
            }
            break;
        case AlarmTick::SwitchOff: switchAlarm(false); break;
    }
}

}  // namespace tamrel::win32ui

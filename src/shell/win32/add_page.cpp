/*
 * Binds the page's controls to the settings model. fillLists puts the client versions into the
 * combo box and sets the tab-size spin range. loadSettings copies stored values into the controls.
 * command writes each edited control back to settings_ and then calls optionsChanged_. layout
 * sizes and places the label and field rows. fillLists must run before loadSettings, because
 * CB_SETCURSEL selects by position in the list that fillLists built.
 */
#include "shell/win32/add_page.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/win32/controls.h"
#include "shell/win32/page_groups.h"
#include "shell/win32/resource.h"
#include "shell/win32/row_layout.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"
#include "text/int_conv.h"

namespace tamrel::win32ui {
namespace {

// The sample text of the delay fields.
constexpr const wchar_t* kDelaySample = L"0000";
// Order of the combo box entries: ClientVersion stores the position in this array and
// ClientVersionName the selected text, so inserting or reordering entries changes what stored
// positions mean.
constexpr const char* kClientVersions[] = {"1.26.4a", "1.26.4b", "1.26.4e", "2.0.0", "2.0.0b",
                                           "2.0.3",   "3.0.0c",  "3.0.0g",  "MU"};

}  // namespace

void AddPage::fillLists() {
    HWND versions = item(IDC_CLIENT_VERSION);
    for (const char* v : kClientVersions)
        SendMessageW(versions, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(v).c_str()));
    // The same range, 1 to 32, that command clamps typed tab sizes into.
    SendMessageW(item(IDC_TAB_SIZE_SPIN), UDM_SETRANGE32, 1, 32);
}

void AddPage::loadSettings() {
    // ClientVersion is a position in the list filled by fillLists; a stored -1 leaves no entry
    // selected.
    SendMessageW(item(IDC_CLIENT_VERSION), CB_SETCURSEL, static_cast<WPARAM>(settings_.get(key::ClientVersion)), 0);
    SetWindowTextW(item(IDC_TAB_SIZE), std::to_wstring(settings_.get(key::TabSize)).c_str());
    // The script delays are stored as text, not numbers, so they are shown exactly as they were
    // typed.
    SetWindowTextW(item(IDC_DELAY_DEF), WideFromScript(settings_.get(key::ScriptDelayDef)).c_str());
    SetWindowTextW(item(IDC_EMPTY_DELAY), WideFromScript(settings_.get(key::PauseNil)).c_str());
    SetWindowTextW(item(IDC_SENDEX), std::to_wstring(settings_.get(key::SendExDelayDef)).c_str());
    SetWindowTextW(item(IDC_CLICKS), std::to_wstring(settings_.get(key::MouseClicksDelay)).c_str());
    SetChecked(item(IDC_ENABLE_HK), settings_.get(key::EnableHK));
}

// Returns true for every id the page owns, whatever the notice code, and false only for ids that
// are not the page's.
bool AddPage::command(int id, int code, HWND control) {
    switch (id) {
        case IDC_CLIENT_VERSION:
            if (code == CBN_SELCHANGE) {
                // Both the position and the combo box's text are stored, so the setting keeps the
                // version name as well as its index.
                settings_.set(key::ClientVersion, static_cast<int>(SendMessageW(item(id), CB_GETCURSEL, 0, 0)));
                settings_.set(key::ClientVersionName, ScriptFromWide(WindowText(item(id))));
                optionsChanged_();
            }
            return true;
        // Uses the control handle that came with the notice, or looks the button up by id when
        // none came; the state is stored on any notice code.
        case IDC_ENABLE_HK: settings_.set(key::EnableHK, Checked(control ? control : item(id))); return true;
        case IDC_TAB_SIZE:
        case IDC_DELAY_DEF:
        case IDC_EMPTY_DELAY:
        case IDC_SENDEX:
        case IDC_CLICKS:
            if (code == EN_CHANGE) {
                // EN_CHANGE comes on every keystroke, so half-typed or empty text is normal here.
                const std::string value = ScriptFromWide(WindowText(item(id)));
                // Text that does not parse (empty, letters) leaves the setting as it was; a number
                // out of range is clamped, e.g. "50" in the tab field stores 32 while the field
                // still shows 50.
                const auto number = [&](Setting<int32_t> setting, int lo, int hi) {
                    if (auto n = TryStrToInt(value)) settings_.set(setting, std::clamp(*n, lo, hi));
                };
                if (id == IDC_TAB_SIZE) number(key::TabSize, 1, 32);
                if (id == IDC_SENDEX) number(key::SendExDelayDef, 0, 10000);
                if (id == IDC_CLICKS) number(key::MouseClicksDelay, 0, 10000);
                // The delay texts are stored as typed, with no parsing.
                if (id == IDC_DELAY_DEF) settings_.set(key::ScriptDelayDef, value);
                if (id == IDC_EMPTY_DELAY) settings_.set(key::PauseNil, value);
                // Called on every change, even when a number failed to parse and nothing was
                // stored.
                optionsChanged_();
            }
            return true;
        default: return false;
    }
}

// Returns without moving anything when there is no page or its client area can't be read.
void AddPage::layout() {
    HWND page = page_;
    RECT r;
    if (!page || !GetClientRect(page, &r)) return;
    struct Row {
        int label, field;
        const wchar_t* sample;
    };
    // Each sample is the text its field must be wide enough to show; Fit sizes the field from it.
    const Row rows[] = {{IDC_CLIENT_VERSION_LABEL, IDC_CLIENT_VERSION, L"1.26.4b"},
                        {IDC_TAB_SIZE_LABEL, IDC_TAB_SIZE, L"000"},
                        {IDC_DELAY_DEF_LABEL, IDC_DELAY_DEF, kDelaySample},
                        {IDC_EMPTY_DELAY_LABEL, IDC_EMPTY_DELAY, kDelaySample},
                        {IDC_SENDEX_LABEL, IDC_SENDEX, kDelaySample},
                        {IDC_CLICKS_LABEL, IDC_CLICKS, kDelaySample}};
    HWND spin = item(IDC_TAB_SIZE_SPIN);
    const int spinWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int margin = GroupMargin(item(IDC_ENABLE_HK));
    // The fields stand in one column after the widest label when there is
    // room; otherwise each field follows its own label, on the next line
    // when the label leaves it no room.
    int labels = 0, fields = 0;
    for (const Row& row : rows) {
        labels = std::max(labels, FittingWidth(item(row.label)));
        // The tab-size field shares its row with the spin control, so its room includes the spin's
        // width and one gap.
        const int spinRoom = row.field == IDC_TAB_SIZE ? spinWidth + kPageGap : 0;
        fields = std::max(fields, Fit(item(row.field), row.sample) + spinRoom);
    }
    // Column mode needs the widest label, a gap and the widest field inside the client width less
    // both margins; e.g. a 300-pixel page with 10-pixel margins leaves 280, so a 150 label and a
    // 100 field fit only if the gap is 30 or less.
    const bool column = labels + kPageGap + fields <= r.right - 2 * margin;
    RowLayout layout(margin, margin, r.right - margin, kPageGap);
    for (const Row& row : rows) {
        // In column mode every label gets the widest label's width, so all fields start at the
        // same x; otherwise 0 is passed and each field follows its own label.
        std::vector<RowCell> cells = {{item(row.label), column ? labels : 0},
                                      {item(row.field), Fit(item(row.field), row.sample)}};
        // The spin is added only if it exists; its width was already counted into fields above.
        if (row.field == IDC_TAB_SIZE && spin) cells.push_back({spin, spinWidth});
        layout.place(cells);
    }
    // The hotkey check box goes last, alone on its row.
    layout.place({{item(IDC_ENABLE_HK)}});
}

}  // namespace tamrel::win32ui

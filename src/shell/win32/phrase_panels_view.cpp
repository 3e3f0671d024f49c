// The phrase panels as tool windows (ship, pets and vendors, house), the
// buttons on the "Misc." page that show them, and the house phrase editor.
#include <algorithm>

#include "i18n/sidetools_texts.h"
#include "shell/phrase_panels.h"
#include "shell/win32/resource.h"
#include "shell/win32/side_tools_ids.h"
#include "shell/win32/side_tools_view.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_text.h"

namespace tamrel::win32ui {
namespace {

// Pixels between neighbouring cells and between rows, used by the panels and the house editor
// alike.
constexpr int kGap = 3;

// Per panel: the settings keys of its place, its bits in "SaveWinPosition"
// and "SOT", its window caption and its group caption.
struct PanelFacts {
    // Settings key for the panel's saved screen top: togglePanel reads it and rememberPanelPlace
    // writes it.
    Setting<int32_t> top;
    Setting<int32_t> left;
    // placeBit picks the bit in SaveWinPosition that lets togglePanel use the saved place.
    // topmostBit picks the bit in SOT read by createPanels. caption is the text id that
    // panelsLanguage puts on the tool window.
    int placeBit, topmostBit, caption, button;
};
// Indexed by panel number. The order must match kShip, kAnimal and kHouse, because createPanels,
// togglePanel and rememberPanelPlace index this array with the same number they compare against
// those constants.
constexpr PanelFacts kFacts[] = {
    {key::ShipControlTop, key::ShipControlLeft, 3, 4, ui::kShipWindow, ui::kShipGroup},
    {key::AnimalControlTop, key::AnimalControlLeft, 5, 0, ui::kAnimalWindow, ui::kAnimalGroup},
    {key::HouseControlTop, key::HouseControlLeft, 4, 3, ui::kHouseWindow, ui::kHouseGroup},
};
// Text ids of the four speed radio buttons, in id order from IDC_SHIP_SPEED_FIRST.
constexpr int kShipSpeeds[] = {ui::kShipSlow, ui::kShipNormal, ui::kShipOne, ui::kShipFull};
// Parallel to kShipSpeeds: radio button r stands for kSpeedOf[r]. Index 1 is Normal, the button
// createPanels checks by default.
constexpr ShipSpeed kSpeedOf[] = {ShipSpeed::Slow, ShipSpeed::Normal, ShipSpeed::One, ShipSpeed::Full};

}  // namespace

// Only builds the windows and controls. Captions and sizes come later from panelsLanguage, which
// calls layoutPanel. Each panel is an unshown 100 x 100 popup owned by the main window and given
// this view as its creation parameter.
void SideToolsView::createPanels() {
    HWND page = host_.miscPage;
    panelsGroup_ = add(page, L"BUTTON", BS_GROUPBOX, IDC_PANELS_GROUP);
    // Push-like check boxes, so their checked state shows which panels are open. togglePanel sets
    // that state for the first three.
    for (int id : {IDC_PANEL_SHIP, IDC_PANEL_ANIMAL, IDC_PANEL_HOUSE, IDC_PANEL_MACROS})
        add(page, L"BUTTON", BS_AUTOCHECKBOX | BS_PUSHLIKE | WS_TABSTOP, id);
    const SettingsModel& s = *host_.settings;
    for (int p = 0; p < kPanels; ++p) {
        const PanelFacts& f = kFacts[p];
        // Topmost is chosen from the SOT bit once, when the window is created.
        const bool topmost = s.bit(key::SOT, f.topmostBit);
        HWND w = CreateWindowExW(WS_EX_TOOLWINDOW | (topmost ? WS_EX_TOPMOST : 0), TAMREL_SIDE_TOOL_CLASS, L"",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                                 host_.main, nullptr, host_.instance, this);
        panels_[static_cast<size_t>(p)] = w;
        // A failed window leaves a null slot, which togglePanel, layoutPanel, panelsLanguage and
        // rememberPanelPlace test and skip.
        if (!w) continue;
        if (p == kShip) {
            for (size_t b = 0; b < kShipPhrases.size(); ++b)
                add(w, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_SHIP_BUTTON_FIRST + static_cast<int>(b),
                    WideFromUtf8(kShipPhrases[b]));
            // WS_GROUP on the first radio button makes the four one exclusive auto-radio group.
            // Only the first button is a tab stop, so Tab enters the group once.
            for (int r = 0; r < 4; ++r)
                add(w, L"BUTTON", BS_AUTORADIOBUTTON | (r == 0 ? WS_GROUP | WS_TABSTOP : 0), IDC_SHIP_SPEED_FIRST + r);
            // Normal is checked at start. panelCommand also falls back to Normal when no speed is
            // checked.
            CheckDlgButton(w, IDC_SHIP_SPEED_FIRST + 1, BST_CHECKED);
        } else if (p == kAnimal) {
            for (size_t b = 0; b < kPetPhrases.size(); ++b)
                add(w, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_PET_BUTTON_FIRST + static_cast<int>(b),
                    WideFromUtf8(kPetPhrases[b]));
            // Starts a new control group after the pet phrase buttons.
            add(w, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, IDC_PET_PREFIX_ON);
            add(w, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_PET_PREFIX);
            add(w, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, IDC_PET_SUFFIX_ON);
            add(w, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_PET_SUFFIX);
        } else {
            // kHousePhrases is a count. The captions come from kHouseCaptions, while the spoken
            // text comes from HousePhrase and the settings in panelCommand.
            for (size_t b = 0; b < kHousePhrases; ++b)
                add(w, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_HOUSE_BUTTON_FIRST + static_cast<int>(b),
                    WideFromUtf8(kHouseCaptions[b]));
        }
        // On every panel, this button hides or shows the main window, not the panel itself (see
        // panelCommand).
        add(w, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_PANEL_HIDE);
    }
}

// Must run after createPanels. Each panel is laid out again because new captions change the
// measured widths.
void SideToolsView::panelsLanguage() {
    HWND page = host_.miscPage;
    SetWindowTextW(panelsGroup_, text(ui::kPanelsLabel).c_str());
    SetDlgItemTextW(page, IDC_PANEL_SHIP, text(ui::kShipGroup).c_str());
    SetDlgItemTextW(page, IDC_PANEL_ANIMAL, text(ui::kAnimalGroup).c_str());
    SetDlgItemTextW(page, IDC_PANEL_HOUSE, text(ui::kHouseGroup).c_str());
    SetDlgItemTextW(page, IDC_PANEL_MACROS, text(ui::kMacroButton).c_str());
    for (int p = 0; p < kPanels; ++p) {
        HWND w = panels_[static_cast<size_t>(p)];
        if (!w) continue;
        SetWindowTextW(w, text(kFacts[p].caption).c_str());
        // While the main window is visible, the button offers to hide it. This is the same rule
        // panelCommand follows when it flips the caption.
        SetDlgItemTextW(w, IDC_PANEL_HIDE, text(IsWindowVisible(host_.main) ? ui::kPanelHide : ui::kPanelShow).c_str());
        if (p == kShip)
            for (int r = 0; r < 4; ++r) SetDlgItemTextW(w, IDC_SHIP_SPEED_FIRST + r, text(kShipSpeeds[r]).c_str());
        if (p == kAnimal) {
            SetDlgItemTextW(w, IDC_PET_PREFIX_ON, text(ui::kPetPrefix).c_str());
            SetDlgItemTextW(w, IDC_PET_SUFFIX_ON, text(ui::kPetSuffix).c_str());
        }
        if (p == kHouse)
            for (size_t b = 0; b < kHousePhrases; ++b)
                setHint(GetDlgItem(w, IDC_HOUSE_BUTTON_FIRST + static_cast<int>(b)), text(ui::kHouseHint));
        // Runs after the captions are set, so FittingWidth measures the text of the current
        // language.
        layoutPanel(p);
    }
}

// Returns the y below the panels group. The run-and-login group is moved to start at that y and
// keeps its x and size.
int SideToolsView::layoutPanelButtons(int top) {
    HWND page = host_.miscPage;
    const int bottom = FillSideGroup(page, IDC_PANELS_GROUP, top,
                                     {{{misc(IDC_PANEL_SHIP)}, {misc(IDC_PANEL_ANIMAL)}, {misc(IDC_PANEL_HOUSE)},
                                       {misc(IDC_PANEL_MACROS)}}});
    // The run-and-login group follows right below.
    HWND login = GetDlgItem(page, IDC_RUNLOGIN_GROUP);
    RECT r;
    if (login && GetWindowRect(login, &r)) {
        // GetWindowRect gives screen coordinates. Mapping both corners into the page gives the
        // parent-relative position that SetWindowPos expects.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(login, nullptr, r.left, bottom, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return bottom;
}

// The buttons in rows of four columns as wide as the widest caption; the
// window takes the size of what it holds.
void SideToolsView::layoutPanel(int panel) {
    // A panel that failed to open has no window to lay out.
    HWND w = panels_[static_cast<size_t>(panel)];
    if (!w) return;
    std::vector<HWND> buttons;
    if (panel == kShip)
        for (size_t b = 0; b < kShipPhrases.size(); ++b) buttons.push_back(GetDlgItem(w, IDC_SHIP_BUTTON_FIRST + int(b)));
    if (panel == kAnimal)
        for (size_t b = 0; b < kPetPhrases.size(); ++b) buttons.push_back(GetDlgItem(w, IDC_PET_BUTTON_FIRST + int(b)));
    if (panel == kHouse)
        for (size_t b = 0; b < kHousePhrases; ++b) buttons.push_back(GetDlgItem(w, IDC_HOUSE_BUTTON_FIRST + int(b)));
    HWND hide = GetDlgItem(w, IDC_PANEL_HIDE);
    // The cell starts at the wider of the two hide captions, so the hide button keeps its width
    // when its text flips between hide and show.
    int cell = std::max(Fit(hide, text(ui::kPanelHide)), Fit(hide, text(ui::kPanelShow)));
    // Every cell takes the widest phrase button's width, so the columns line up.
    for (HWND b : buttons) cell = std::max(cell, FittingWidth(b));
    // The house panel uses two columns and the others use four.
    const int columns = panel == kHouse ? 2 : 4;
    // One digit's width in the control's font, but never under 4 pixels.
    const int margin = std::max<int>(4, MeasureText(hide, L"0").cx);
    // For example, four cells of 80 with gaps of 3 give 4*80 + 3*3 = 329.
    const int width = columns * cell + (columns - 1) * kGap;
    // The line height comes from the hide button, so every row in the panel has the same height.
    RowLayout rows(margin, margin, margin + width, kGap, LineHeight(hide));
    // Splits the buttons into rows of `columns`. Ten buttons in four columns, for example, give
    // rows of 4, 4 and 2.
    for (size_t i = 0; i < buttons.size(); i += static_cast<size_t>(columns)) {
        std::vector<RowCell> row;
        for (size_t j = i; j < std::min(buttons.size(), i + static_cast<size_t>(columns)); ++j)
            row.push_back({buttons[j], cell});
        rows.place(row);
    }
    if (panel == kShip) {
        std::vector<RowCell> speeds;
        // Width 0, so each radio button is measured from its caption, which panelsLanguage has set
        // before this runs.
        for (int r = 0; r < 4; ++r) speeds.push_back({GetDlgItem(w, IDC_SHIP_SPEED_FIRST + r)});
        rows.place(speeds);
    }
    if (panel == kAnimal) {
        HWND prefix = GetDlgItem(w, IDC_PET_PREFIX);
        // Each field has stretch 1 and takes what the line leaves past its check box. Both fields
        // start from the same sample width.
        rows.place({{GetDlgItem(w, IDC_PET_PREFIX_ON)}, {prefix, Fit(prefix, L"Wwwwwwww"), 1}});
        rows.place({{GetDlgItem(w, IDC_PET_SUFFIX_ON)}, {GetDlgItem(w, IDC_PET_SUFFIX), Fit(prefix, L"Wwwwwwww"), 1}});
    }
    rows.place({{hide, cell}});
    // Client size: the content plus a margin on each side. rows.bottom() already includes the top
    // margin and the gap after the last row.
    RECT inside{0, 0, width + 2 * margin, rows.bottom() + margin};
    // Turns the client size into a window size, using the window's own styles to account for the
    // caption and frame.
    AdjustWindowRectEx(&inside, static_cast<DWORD>(GetWindowLongPtrW(w, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE)));
    // Only the size changes here. togglePanel places the window when it is shown.
    SetWindowPos(w, nullptr, 0, 0, inside.right - inside.left, inside.bottom - inside.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Flips the panel's visibility and mirrors it on its button on the "Misc." page. panel must be 0
// to 2, because ids holds three entries.
void SideToolsView::togglePanel(int panel) {
    HWND w = panels_[static_cast<size_t>(panel)];
    if (!w) return;
    const bool show = !IsWindowVisible(w);
    if (show) {
        const PanelFacts& f = kFacts[panel];
        const SettingsModel& s = *host_.settings;
        const int top = s.get(f.top), left = s.get(f.left);
        // The saved place is used only when its bit is set and both coordinates are 0 or more. A
        // top of -1, for example, opens the panel against the main window's right edge instead.
        if (s.bit(key::SaveWinPosition, f.placeBit) && top > -1 && left > -1) {
            SetWindowPos(w, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            RECT main;
            GetWindowRect(host_.main, &main);
            SetWindowPos(w, nullptr, main.right, main.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // SW_SHOWNOACTIVATE keeps focus where it was.
    ShowWindow(w, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    const int ids[] = {IDC_PANEL_SHIP, IDC_PANEL_ANIMAL, IDC_PANEL_HOUSE};
    CheckDlgButton(host_.miscPage, ids[panel], show ? BST_CHECKED : BST_UNCHECKED);
}

// Saves the screen top and left of a visible panel only. A hidden or missing panel leaves the
// stored place as it is.
void SideToolsView::rememberPanelPlace(int panel) {
    HWND w = panels_[static_cast<size_t>(panel)];
    RECT r;
    if (!w || !IsWindowVisible(w) || !GetWindowRect(w, &r)) return;
    const PanelFacts& f = kFacts[panel];
    host_.settings->set(f.top, r.top);
    host_.settings->set(f.left, r.left);
}

void SideToolsView::say(const std::string& phrase1251) {
    // Hands the phrase to SayPhrase together with the controller's last client window.
    SayPhrase(host_.runtime->platform.windows(), host_.controller->lastClientWindow(), phrase1251);
}

// Handles clicks only and returns whether the command was the panel's own. Phrase buttons are
// found by their offset from each panel's first button id.
bool SideToolsView::panelCommand(int panel, int id, int code) {
    if (code != BN_CLICKED) return false;
    HWND w = panels_[static_cast<size_t>(panel)];
    if (id == IDC_PANEL_HIDE) {
        // If the main window is visible it gets hidden, and every hide button then offers to show
        // it again.
        const bool hide = IsWindowVisible(host_.main);
        ShowWindow(host_.main, hide ? SW_HIDE : SW_SHOW);
        // All panels are updated, not just the clicked one, so their captions always agree.
        for (HWND p : panels_)
            if (p) SetDlgItemTextW(p, IDC_PANEL_HIDE, text(hide ? ui::kPanelShow : ui::kPanelHide).c_str());
        return true;
    }
    if (panel == kShip && id >= IDC_SHIP_BUTTON_FIRST && id < IDC_SHIP_BUTTON_FIRST + int(kShipPhrases.size())) {
        ShipSpeed speed = ShipSpeed::Normal;
        for (int r = 0; r < 4; ++r)
            if (IsDlgButtonChecked(w, IDC_SHIP_SPEED_FIRST + r) == BST_CHECKED) speed = kSpeedOf[r];
        // For example, IDC_SHIP_BUTTON_FIRST + 2 speaks phrase 2 at the chosen speed.
        say(ShipPhrase(static_cast<size_t>(id - IDC_SHIP_BUTTON_FIRST), speed));
        return true;
    }
    if (panel == kAnimal && id >= IDC_PET_BUTTON_FIRST && id < IDC_PET_BUTTON_FIRST + int(kPetPhrases.size())) {
        PetAffixes a;
        a.prefixOn = IsDlgButtonChecked(w, IDC_PET_PREFIX_ON) == BST_CHECKED;
        // Edit text is converted with ScriptFromWide before PetPhrase gets it.
        a.prefix = ScriptFromWide(WindowText(GetDlgItem(w, IDC_PET_PREFIX)));
        a.suffixOn = IsDlgButtonChecked(w, IDC_PET_SUFFIX_ON) == BST_CHECKED;
        a.suffix = ScriptFromWide(WindowText(GetDlgItem(w, IDC_PET_SUFFIX)));
        say(PetPhrase(kPetPhrases[static_cast<size_t>(id - IDC_PET_BUTTON_FIRST)], a));
        return true;
    }
    if (panel == kHouse && id >= IDC_HOUSE_BUTTON_FIRST && id < IDC_HOUSE_BUTTON_FIRST + int(kHousePhrases)) {
        // The phrase is read from the settings at each click, so an edited phrase is spoken from
        // then on.
        say(HousePhrase(*host_.settings, static_cast<size_t>(id - IDC_HOUSE_BUTTON_FIRST)));
        return true;
    }
    return false;
}

// "Edit House commands": a field with the phrase, "Ok" and "Cancel", at the
// house panel.
void SideToolsView::editHousePhrase(int button) {
    // Only one editor exists at a time. An open one is destroyed before its handle is replaced.
    if (houseEditor_) DestroyWindow(houseEditor_);
    HWND house = panels_[kHouse];
    RECT at;
    // Screen coordinates, which a WS_POPUP window takes as they are, so the editor opens over the
    // house panel's top-left corner.
    GetWindowRect(house, &at);
    houseEditor_ = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, TAMREL_SIDE_TOOL_CLASS,
                                   text(ui::kEditHouseCaption).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, at.left,
                                   at.top, 100, 100, host_.main, nullptr, host_.instance, this);
    if (!houseEditor_) return;
    // Set only once the window exists. It records which house phrase the editor shows.
    houseEditing_ = button;
    HWND field = add(houseEditor_, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, IDC_EDIT_TEXT,
                     WideFromScript(HousePhrase(*host_.settings, static_cast<size_t>(button))));
    HWND ok = add(houseEditor_, L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, IDC_EDIT_OK, text(ui::kOk));
    HWND cancel = add(houseEditor_, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, IDC_EDIT_CANCEL, text(ui::kCancel));
    const int margin = std::max<int>(4, MeasureText(field, L"0").cx);
    // The field is wide enough for the sample sentence or for both buttons and a gap, whichever is
    // wider.
    const int width = std::max(Fit(field, L"I wish to place a trash barrel, please"),
                               FittingWidth(ok) + FittingWidth(cancel) + kGap);
    RowLayout rows(margin, margin, margin + width, kGap, LineHeight(field));
    rows.place({{field, width}});
    rows.place({{ok}, {cancel}});
    RECT inside{0, 0, width + 2 * margin, rows.bottom() + margin};
    // These styles repeat the ones passed to CreateWindowExW, so the computed window size gives
    // the intended client area.
    AdjustWindowRectEx(&inside, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    SetWindowPos(houseEditor_, nullptr, 0, 0, inside.right - inside.left, inside.bottom - inside.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    ShowWindow(houseEditor_, SW_SHOW);
    // The field gets focus, so typing replaces the phrase at once.
    SetFocus(field);
}

}  // namespace tamrel::win32ui

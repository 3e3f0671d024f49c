// The editor's font: made from the settings, chosen with the standard font
// dialog, whose Apply button sets it at once.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <string>

#include "shell/win32/script_page.h"
#include "shell/win32/resource.h"
#include "shell/win32/wide_text.h"
#include "text/int_conv.h"

namespace tamrel::win32ui {
namespace {

constexpr const wchar_t* kFontDialogOwner = L"TamrelFontDialogOwner";

// Style bits of the settings: 1 strike-out, 2 underline, 4 italic, 8 bold.
int StyleBits(const LOGFONTW& f) {
    return (f.lfStrikeOut ? 1 : 0) | (f.lfUnderline ? 2 : 0) | (f.lfItalic ? 4 : 0) | (f.lfWeight >= FW_BOLD ? 8 : 0);
}

bool FaceExists(HDC dc, const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) -> int {
            *reinterpret_cast<bool*>(found) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The face of the system's message font ("Tahoma" on most systems).
std::wstring MessageFontFace() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return L"Tahoma";
    return metrics.lfMessageFont.lfFaceName;
}

}  // namespace

void ScriptPage::applyEditorFont() {
    const int style = settings_.get(key::FontStyle);
    std::wstring face = WideFromScript(settings_.get(key::FontName));
    int points = std::max(settings_.get(key::FontSize), 1);
    HDC dc = GetDC(main_);
    // A face this system does not have would be replaced by whatever font
    // matches first (a tiny symbol font under Wine): the message font at 8
    // points stands in, and the font dialog opens on it.
    if (dc && !FaceExists(dc, face)) {
        face = MessageFontFace();
        points = 8;
    }
    const int height = -MulDiv(points, dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96, 72);
    if (dc) ReleaseDC(main_, dc);
    HFONT font = CreateFontW(height, 0, 0, 0, (style & 8) ? FW_BOLD : FW_NORMAL, (style & 4) != 0, (style & 2) != 0,
                             (style & 1) != 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
    if (!font) return;
    SendMessageW(item(IDC_EDITOR), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (editorFont_) DeleteObject(editorFont_);
    editorFont_ = font;
    editorColour_ = static_cast<COLORREF>(settings_.get(key::FontColor));
    InvalidateRect(item(IDC_EDITOR), nullptr, TRUE);
}

void ScriptPage::storeEditorFont(const LOGFONTW& font, int pointSize, COLORREF colour) {
    settings_.set(key::FontName, ScriptFromWide(font.lfFaceName));
    settings_.set(key::FontSize, std::max(pointSize, 1));
    settings_.set(key::FontColor, static_cast<int32_t>(colour));
    settings_.set(key::FontStyle, StyleBits(font));
    applyEditorFont();
}

// Apply: the font the dialog shows now, with the size and colour of its
// fields, becomes the editor's; the dialog stays open.
UINT_PTR CALLBACK ScriptPage::FontDialogHook(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_INITDIALOG) {
        const auto* cf = reinterpret_cast<const CHOOSEFONTW*>(lp);
        SetPropW(dlg, kFontDialogOwner, reinterpret_cast<HANDLE>(cf->lCustData));
        return TRUE;
    }
    if (msg == WM_DESTROY) {
        RemovePropW(dlg, kFontDialogOwner);
        return FALSE;
    }
    if (msg != WM_COMMAND || LOWORD(wp) != psh3 || HIWORD(wp) != BN_CLICKED) return FALSE;
    auto* self = reinterpret_cast<ScriptPage*>(GetPropW(dlg, kFontDialogOwner));
    if (!self) return FALSE;
    LOGFONTW font{};
    SendMessageW(dlg, WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(&font));
    // The size as the user sees it in points; the face as its field shows it.
    wchar_t field[LF_FACESIZE] = L"";
    GetDlgItemTextW(dlg, cmb3, field, LF_FACESIZE);
    int points = TryStrToInt(ScriptFromWide(field)).value_or(0);
    if (points <= 0 && font.lfHeight != 0) {
        HDC dc = GetDC(dlg);
        points = MulDiv(std::abs(font.lfHeight), 72, GetDeviceCaps(dc, LOGPIXELSY));
        ReleaseDC(dlg, dc);
    }
    GetDlgItemTextW(dlg, cmb1, field, LF_FACESIZE);
    if (field[0]) lstrcpynW(font.lfFaceName, field, LF_FACESIZE);
    COLORREF colour = self->editorColour_;
    HWND colours = GetDlgItem(dlg, cmb4);
    const LRESULT chosen = colours ? SendMessageW(colours, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (chosen != CB_ERR) colour = static_cast<COLORREF>(SendMessageW(colours, CB_GETITEMDATA, chosen, 0));
    self->storeEditorFont(font, points, colour);
    return TRUE;
}

void ScriptPage::chooseFont() {
    LOGFONTW lf{};
    if (editorFont_) GetObjectW(editorFont_, sizeof lf, &lf);
    // The face the system really gave: a substitute name such as "MS Shell
    // Dlg" is not in the dialog's list, which would open on its first font.
    if (HDC dc = editorFont_ ? GetDC(main_) : nullptr) {
        HGDIOBJ old = SelectObject(dc, editorFont_);
        wchar_t face[LF_FACESIZE] = L"";
        if (GetTextFaceW(dc, LF_FACESIZE, face) > 0) lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
        SelectObject(dc, old);
        ReleaseDC(main_, dc);
    }
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = main_;
    cf.lpLogFont = &lf;
    cf.rgbColors = editorColour_;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_APPLY | CF_ENABLEHOOK;
    cf.lpfnHook = FontDialogHook;
    cf.lCustData = reinterpret_cast<LPARAM>(this);
    if (!ChooseFontW(&cf)) return;
    storeEditorFont(lf, cf.iPointSize / 10, cf.rgbColors);
}

}  // namespace tamrel::win32ui

// Input: system-wide synthesised key and mouse events, the cursor and the
// keyboard layout of the calling thread.
#include <windows.h>

#include "platform/win32/win32_parts.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

// Layout names are hexadecimal digits, in either case.
bool SameName(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

class Win32Input final : public Input {
public:
    void keyEvent(uint8_t vk, uint8_t scan, uint32_t flags) override {
        EnsureThreadDisplay();
        keybd_event(vk, scan, flags, 0);
    }

    void mouseEvent(uint32_t flags, int dx, int dy, uint32_t data) override {
        EnsureThreadDisplay();
        mouse_event(flags, static_cast<DWORD>(dx), static_cast<DWORD>(dy), data, GetMessageExtraInfo());
    }

    Point cursorPos() override {
        EnsureThreadDisplay();
        POINT p{0, 0};
        GetCursorPos(&p);
        return {p.x, p.y};
    }

    bool setCursorPos(Point screen) override {
        EnsureThreadDisplay();
        return SetCursorPos(screen.x, screen.y) != 0;
    }

    uint32_t scanCodeOf(uint8_t vk) override {
        EnsureThreadDisplay();
        return MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    }

    // The A form: the character in the system code page, as the client's
    // byte-level messages carry it.
    uint32_t charOfKey(uint8_t vk) override {
        EnsureThreadDisplay();
        return MapVirtualKeyA(vk, MAPVK_VK_TO_CHAR);
    }

    // The byte is taken as a 1251 character, so Cyrillic letters find their
    // keys on a Russian layout whatever the system code page.
    int16_t keyOfChar(char c) override {
        EnsureThreadDisplay();
        const std::wstring wide = WideFrom1251(std::string_view(&c, 1));
        return wide.size() == 1 ? VkKeyScanW(wide[0]) : -1;
    }

    std::string keyboardLayoutName() override {
        EnsureThreadDisplay();
        wchar_t name[KL_NAMELENGTH] = {};
        if (!GetKeyboardLayoutNameW(name)) return {};
        return Cp1251FromWide(name);
    }

    // Loads the layout and makes it the calling thread's active one; true
    // when it is now active. (Wine hands back the layout it has, the X
    // keyboard's, for any name it is asked to load.)
    bool activateKeyboardLayout(std::string_view name) override {
        EnsureThreadDisplay();
        const HKL layout = LoadKeyboardLayoutW(WideFrom1251(name).c_str(), KLF_ACTIVATE);
        if (!layout || !ActivateKeyboardLayout(layout, 0)) return false;
        return SameName(keyboardLayoutName(), name);
    }
};

}  // namespace

std::unique_ptr<Input> NewInput() { return std::make_unique<Win32Input>(); }

}  // namespace tamrel::platform::win32

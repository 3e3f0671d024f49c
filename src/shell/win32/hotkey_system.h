#pragma once
// The system's side of the hotkeys: named mutexes per combination and
// RegisterHotKey on the main window.
#include <windows.h>

#include <array>

#include "shell/hotkey_registry.h"

namespace tamrel::win32ui {

class Win32HotkeySystem final : public HotkeySystem {
public:
    explicit Win32HotkeySystem(HWND window) : window_(window) {}
    ~Win32HotkeySystem() override;
    Win32HotkeySystem(const Win32HotkeySystem&) = delete;
    Win32HotkeySystem& operator=(const Win32HotkeySystem&) = delete;

    bool claimMutex(int entry, const std::string& name) override;
    void releaseMutex(int entry) override;
    bool registerHotkey(int id, uint8_t shift, uint8_t vk) override;
    void unregisterHotkey(int id) override;

private:
    HWND window_;
    std::array<HANDLE, kHotkeyCount> mutexes_{};
};

}  // namespace tamrel::win32ui

/*
 * Carries out the HotkeySystem operations on Win32: a named mutex per hotkey entry marks its key
 * combination as claimed system-wide, and hotkeys are registered on one window, where their
 * WM_HOTKEY messages arrive. The destructor closes every mutex still held.
 */
#include "shell/win32/hotkey_system.h"

#include "shell/win32/wide_text.h"

namespace tamrel::win32ui {

Win32HotkeySystem::~Win32HotkeySystem() {
    for (HANDLE& m : mutexes_)
        if (m) CloseHandle(m);
}

bool Win32HotkeySystem::claimMutex(int entry, const std::string& name) {
    // A new claim first drops the entry's previous mutex.
    releaseMutex(entry);
    // Not owned: the mutex only marks the combination as taken while it is open.
    HANDLE m = CreateMutexW(nullptr, FALSE, WideFromUtf8(name).c_str());
    const DWORD error = GetLastError();
    if (!m) return false;
    // The name already exists, so the combination is taken elsewhere; the extra handle is closed
    // and the claim fails.
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(m);
        return false;
    }
    // at() throws for an entry outside 0..kHotkeyCount-1.
    mutexes_.at(static_cast<size_t>(entry)) = m;
    return true;
}

void Win32HotkeySystem::releaseMutex(int entry) {
    HANDLE& m = mutexes_.at(static_cast<size_t>(entry));
    if (m) CloseHandle(m);
    m = nullptr;
}

bool Win32HotkeySystem::registerHotkey(int id, uint8_t shift, uint8_t vk) {
    UINT mods = 0;
    if (shift & kModShift) mods |= MOD_SHIFT;
    if (shift & kModAlt) mods |= MOD_ALT;
    if (shift & kModCtrl) mods |= MOD_CONTROL;
    return RegisterHotKey(window_, id, mods, vk) != FALSE;
}

void Win32HotkeySystem::unregisterHotkey(int id) { UnregisterHotKey(window_, id); }

}  // namespace tamrel::win32ui

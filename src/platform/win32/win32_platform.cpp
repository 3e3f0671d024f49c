#include "platform/win32/win32_platform.h"

#include <windows.h>

#include <climits>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {

std::wstring WideFrom1251(std::string_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    const int n = MultiByteToWideChar(1251, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    if (n > 0) MultiByteToWideChar(1251, 0, text.data(), size, out.data(), n);
    return out;
}

std::string Cp1251FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > INT_MAX) return {};
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(1251, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    if (n > 0) WideCharToMultiByte(1251, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

namespace {

class Win32Platform final : public Platform {
public:
    Windows& windows() override { return *windows_; }
    Input& input() override { return *input_; }
    Processes& processes() override { return *processes_; }
    Screen& screen() override { return *screen_; }
    Registry& registry() override { return *registry_; }
    Atoms& atoms() override { return *atoms_; }
    Sound& sound() override { return *sound_; }
    Clock& clock() override { return *clock_; }
    Files& files() override { return *files_; }
    std::unique_ptr<Sleeper> newSleeper() override { return NewSleeper(); }
    InputRecorder& inputRecorder() override { return *recorder_; }

private:
    std::unique_ptr<Windows> windows_ = NewWindows();
    std::unique_ptr<Input> input_ = NewInput();
    std::unique_ptr<Processes> processes_ = NewProcesses();
    std::unique_ptr<Screen> screen_ = NewScreen();
    std::unique_ptr<Registry> registry_ = NewRegistry();
    std::unique_ptr<Atoms> atoms_ = NewAtoms();
    std::unique_ptr<Sound> sound_ = NewSound();
    std::unique_ptr<Clock> clock_ = NewClock();
    std::unique_ptr<Files> files_ = NewFiles();
    std::unique_ptr<InputRecorder> recorder_ = NewInputRecorder(*clock_);  // after the clock it stamps with
};

}  // namespace

std::unique_ptr<Platform> CreateWin32Platform() { return std::make_unique<Win32Platform>(); }

}  // namespace tamrel::platform::win32

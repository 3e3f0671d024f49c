#pragma once
// The "Run and login" group of the "Misc." page: "Start UO" and "Login",
// the client path, "Min", "SO" and the priority slider, and the "Select UO
// server" window of the Settings menu. The threads' work is Launcher's;
// this view shows their state and hands their requests to the window.
#include <windows.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/runtime.h"
#include "shell/launcher.h"
#include "shell/settings_schema.h"
#include "shell/slot_controller.h"

namespace tamrel::win32ui {

class ServerListWindow;

class LauncherView final : public LauncherHost {
public:
    struct Host {
        HINSTANCE instance = nullptr;
        HWND main = nullptr;
        HWND page = nullptr;   // the "Misc." page
        HWND group = nullptr;  // the "Run and login" group box on it
        Runtime* runtime = nullptr;
        SlotController* controller = nullptr;
        SettingsModel* settings = nullptr;
    };
    explicit LauncherView(Host host);
    ~LauncherView() override;
    LauncherView(const LauncherView&) = delete;
    LauncherView& operator=(const LauncherView&) = delete;

    void create();
    // The controls take section "Client" and the client path (the command
    // line's /c, else the client's install path).
    void loadSettings();
    void applyLanguage();
    // Places the controls inside the group, which grows to hold them.
    void layout();
    // Ctrl+A while "Login" is down: the window under the pointer becomes the
    // client to log in. False when "Login" is up.
    bool takeLoginTarget(platform::WindowHandle window);
    void showServerList();
    // The program closes: the threads end first.
    void shutdown();

    // ---- LauncherHost (called on the threads) ----------------------------------
    void released(LauncherButton button) override;
    void clientFound(platform::WindowHandle window) override;
    void reportNoWindow() override;
    void reportStartFailed(const std::string& commandLine) override;

private:
    static LRESULT CALLBACK PageSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR self);
    bool command(int id, int code);
    void threadNotice(UINT msg, WPARAM wp);
    void priorityChanged();
    std::wstring text(int number) const;
    std::wstring clientPath() const;
    HWND control(int id) const { return GetDlgItem(host_.page, id); }
    void setHint(HWND control, const std::wstring& text);

    Host host_;
    ClientAddresses addresses_;
    Launcher launcher_;
    std::unique_ptr<ServerListWindow> serverList_;
    HWND tooltip_ = nullptr;
    std::mutex failedMutex_;
    std::string failedLine_;  // the command line that could not start
};

}  // namespace tamrel::win32ui

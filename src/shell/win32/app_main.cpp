// Tamrel.exe: the desktop application.
#include <windows.h>
#include <commctrl.h>

#include "client/client_memory_values.h"
#include "client/recorder.h"
#include "engine/options.h"
#include "engine/runtime.h"
#include "i18n/language_texts.h"
#include "i18n/messages.h"
#include "platform/win32/win32_platform.h"
#include "shell/settings_schema.h"
#include "shell/win32/main_window.h"
#include "shell/win32/wide_text.h"
#include "shell/win32/window_bridge.h"

// Builds the shared objects in dependency order, creates the main window and pumps messages until
// the loop ends. Locals are destroyed in reverse order, so the window goes before the runtime,
// recorder and record lists it uses.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    using namespace tamrel;
    // Registers the common-control classes the windows create, among them list views, tabs,
    // progress bars and up-down spins.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    auto platform = platform::win32::CreateWin32Platform();
    Messages messages(1000);
    EngineOptions options;
    SettingsModel settings;
    win32ui::WindowBridge bridge;
    TRecorder recorder(*platform);  // outlives the slots, which may play it
    RecordList lastObjects, lastTargets;  // outlive the slots, which look records up in them
    ClientMemoryValues clientValues(platform->processes(), lastObjects, lastTargets);
    Runtime runtime(*platform, bridge, messages, options);
    runtime.recorder = &recorder;
    win32ui::FocusKeeper focusKeeper(instance);  // made before the main window, gone after it
    // If the focus keeper can't be created, the window is given null and runs without one.
    const bool keeperMade = focusKeeper.create();
    runtime.clientValues = &clientValues;
    win32ui::MainWindow window(instance, runtime, messages, settings, bridge);
    window.setFocusKeeper(keeperMade ? &focusKeeper : nullptr);
    window.setClientValues(clientValues, lastObjects, lastTargets);
    // If the main window can't be created, a message box reports it and the process exits with
    // code 1.
    if (!window.create(platform::win32::CommandLineArguments())) {
        MessageBoxW(nullptr, win32ui::WideFromUtf8(messages.text(ui::kMainWindowNotCreated)).c_str(),
                    L"Tamrel Error Message", MB_OK | MB_ICONERROR);
        return 1;
    }
    // showAtStart can keep the window hidden; UpdateWindow is called in either case.
    if (window.showAtStart()) ShowWindow(window.handle(), show);
    UpdateWindow(window.handle());
    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Messages the window consumes in preTranslate skip translation and dispatch.
        if (window.preTranslate(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // finish runs after the loop, while the window object still exists.
    window.finish();
    return 0;
}

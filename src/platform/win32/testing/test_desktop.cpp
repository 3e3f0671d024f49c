/*
 * Gives the Windows end-to-end tests real windows and system probes. A TestWindow registers its
 * class and creates a popup. It then points the window's user data at a State that the window
 * procedure writes and the accessors read under its mutex. PumpUntil and Pump dispatch this
 * thread's messages, so the test windows can answer while a test waits. The other functions wrap
 * process, file, registry, resource and bitmap calls, converting their code page 1251 strings with
 * WideFrom1251.
 */
#include "platform/win32/testing/test_desktop.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32::e2e {

// The window procedure reaches this through GWLP_USERDATA, so it is kept on the heap at an address
// that does not change.
struct TestWindow::State {
    // Mutable so that the const accessors can lock it.
    mutable std::mutex mutex;
    std::vector<Message> log;
    std::vector<Message> activations;  // kActivate and kNcActivate
    // Created in the constructor and deleted in the destructor; used to paint the background on
    // every erase.
    HBRUSH brush = nullptr;
};

namespace {

// Selects what goes into the log: key, character, cursor, move and button messages, and every
// message from kUser up to but not including 0x8000.
bool Logged(UINT msg) {
    return msg == kKeyDown || msg == kKeyUp || msg == kChar || msg == kLeftButtonDown || msg == kLeftButtonUp ||
           msg == kSetCursor || msg == kMouseMove || msg == kRightButtonDown || msg == kRightButtonUp ||
           (msg >= kUser && msg < 0x8000);
}

LRESULT CALLBACK TestWindowProc(HWND w, UINT msg, WPARAM wParam, LPARAM lParam) {
    // This is null until the constructor sets the user data and null again once the destructor
    // clears it. Messages sent during CreateWindowExW or DestroyWindow are therefore neither
    // logged nor painted with the brush.
    auto* state = reinterpret_cast<TestWindow::State*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (state && Logged(msg)) {
        std::lock_guard lock(state->mutex);
        state->log.push_back({msg, wParam, lParam});
    }
    // Activation messages go to a separate list, which messages() never returns but received()
    // searches.
    if (state && (msg == kActivate || msg == kNcActivate)) {
        std::lock_guard lock(state->mutex);
        state->activations.push_back({msg, wParam, lParam});
    }
    // A user message answers with the sum of its parameters: message 0x0401 with wParam 2 and
    // lParam 3 returns 5.
    if (msg >= kUser && msg < 0x8000) return static_cast<LRESULT>(wParam) + lParam;
    // Fills the client area with the window's brush and returns 1 to report the background erased.
    // Without a State, default handling applies.
    if (msg == WM_ERASEBKGND && state) {
        RECT r;
        GetClientRect(w, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, state->brush);
        return 1;
    }
    return DefWindowProcW(w, msg, wParam, lParam);
}

void RegisterTestClass(const std::wstring& name) {
    WNDCLASSW c{};
    c.lpfnWndProc = TestWindowProc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = name.c_str();
    RegisterClassW(&c);  // a second window of the class finds it registered
}

}  // namespace

TestWindow::TestWindow(std::string_view className1251, std::string_view caption1251, Rect rect, Colour colour)
    : state_(std::make_unique<State>()) {
    const std::wstring className = WideFrom1251(className1251);
    RegisterTestClass(className);
    // The brush exists before the window does.
    state_->brush = CreateSolidBrush(colour);
    const HWND w = CreateWindowExW(0, className.c_str(), WideFrom1251(caption1251).c_str(), WS_POPUP, rect.left,
                                   rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    // When creation fails, the handle stays 0, which handle() shows to the caller. The brush is
    // still deleted by the destructor.
    if (!w) return;
    // The user data is set before ShowWindow and UpdateWindow, so the erase and paint they bring
    // already find the State and its brush.
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state_.get()));
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    handle_ = reinterpret_cast<WindowHandle>(w);
}

TestWindow::~TestWindow() {
    if (handle_) {
        // Clearing the user data first makes the procedure ignore the messages DestroyWindow
        // sends, so none of them reaches the State.
        SetWindowLongPtrW(reinterpret_cast<HWND>(handle_), GWLP_USERDATA, 0);
        DestroyWindow(reinterpret_cast<HWND>(handle_));
    }
    // The brush is deleted only after the window that paints with it is gone.
    if (state_->brush) DeleteObject(state_->brush);
}

std::vector<Message> TestWindow::messages() const {
    std::lock_guard lock(state_->mutex);
    // Returns a copy taken under the lock, so the caller can read it while the procedure goes on
    // logging.
    return state_->log;
}

void TestWindow::forget() {
    std::lock_guard lock(state_->mutex);
    state_->log.clear();
    state_->activations.clear();
}

bool TestWindow::received(uint32_t msg) const {
    std::lock_guard lock(state_->mutex);
    const auto is = [msg](const Message& m) { return m.msg == msg; };
    return std::any_of(state_->log.begin(), state_->log.end(), is) ||
           std::any_of(state_->activations.begin(), state_->activations.end(), is);
}

bool PumpUntil(const std::function<bool()>& done, uint32_t timeoutMs) {
    // The deadline is fixed on entry: a 250 ms timeout starting at tick 1000 ends at tick 1250.
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG m;
        // Drains every queued message before testing done, so a condition that a handler sets is
        // seen in the same round.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        // done is tested at least once even with a zero timeout, after one drain of the queue.
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= end) return false;
        // Sleeps until new input arrives, for at most 10 ms or the time left if that is less. This
        // polls done about every 10 ms even when it turns true without any message reaching this
        // thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(end - now, 10)),
                                  QS_ALLINPUT);
    }
}

// The condition never holds, so messages are dispatched for the whole span.
void Pump(uint32_t milliseconds) { PumpUntil([] { return false; }, milliseconds); }

double ThreadCpuMilliseconds() {
    FILETIME created, exited, kernel, user;
    // Returns -1 when the system cannot report the times.
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return -1;
    auto ticks = [](const FILETIME& t) {
        return static_cast<double>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
    };
    // FILETIME counts 100-nanosecond units, so dividing by 10000 gives milliseconds: 150000 units
    // are 15 ms.
    return (ticks(kernel) + ticks(user)) / 10000.0;
}

uint32_t CurrentProcessId() { return GetCurrentProcessId(); }

ProcessWatch::ProcessWatch(uint32_t pid) {
    // SYNCHRONIZE permits waiting on the process and PROCESS_QUERY_LIMITED_INFORMATION permits
    // reading its exit code. When the open fails, the handle stays 0 and watching() is false.
    const HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    handle_ = reinterpret_cast<uintptr_t>(h);
}

ProcessWatch::~ProcessWatch() {
    if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

std::optional<uint32_t> ProcessWatch::exitCode(uint32_t timeoutMs) {
    const auto h = reinterpret_cast<HANDLE>(handle_);
    // A zero timeout only checks. Both a timeout and a failed wait give no value.
    if (!h || WaitForSingleObject(h, timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(h, &code)) return std::nullopt;
    return code;
}

std::string ResourceBytes(std::string_view name, std::string_view type) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, WideFrom1251(name).c_str(), WideFrom1251(type).c_str());
    if (!found) return {};
    const HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return {};
    // Copies the resource's bytes, with the length that SizeofResource reports.
    return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

std::string ProgramPath1251() {
    wchar_t path[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    // The count GetModuleFileNameW returns, which excludes the terminator, sets the string's
    // length.
    return Cp1251FromWide({path, n});
}

std::string TempFolder1251() {
    wchar_t path[MAX_PATH + 1];
    // GetTempPathW ends the path with a separator, and the loop strips it, so "C:\Temp\" becomes
    // "C:\Temp" and callers can add "\" plus a name. When the call fails, n is 0 and the result is
    // empty.
    DWORD n = GetTempPathW(MAX_PATH + 1, path);
    while (n > 0 && (path[n - 1] == L'\\' || path[n - 1] == L'/')) --n;
    return Cp1251FromWide({path, n});
}

// Returns false when the folder already exists, as CreateDirectoryW does.
bool CreateFolder(std::string_view path1251) { return CreateDirectoryW(WideFrom1251(path1251).c_str(), nullptr); }

std::vector<std::string> FolderEntries(std::string_view path1251) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // The pattern "path\*" lists files and subfolders alike. A missing folder gives an empty list.
    const HANDLE search = FindFirstFileW((WideFrom1251(path1251) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        // "." and ".." are left out; otherwise RemoveTree would recurse into the folder itself and
        // its parent.
        if (name != L"." && name != L"..") names.push_back(Cp1251FromWide(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

void RemoveTree(std::string_view path1251) {
    const std::wstring path = WideFrom1251(path1251);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // The read-only attribute is cleared first, since DeleteFileW refuses read-only files.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
        return;
    }
    // The contents go before the folder, because RemoveDirectoryW removes only an empty folder. No
    // step's result is checked, so an entry that cannot be deleted leaves its folders in place.
    for (const auto& name : FolderEntries(path1251)) RemoveTree(std::string(path1251) + "\\" + name);
    RemoveDirectoryW(path.c_str());
}

bool SetReadOnly(std::string_view path1251, bool readOnly) {
    // Sets the attributes as a whole, so FILE_ATTRIBUTE_NORMAL clears every other attribute as
    // well as read-only.
    return SetFileAttributesW(WideFrom1251(path1251).c_str(),
                              readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL) != 0;
}

bool ExistsWide(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

FileLock::FileLock(std::string_view path1251) {
    // Opens only an existing file. A missing or unopenable file leaves locked() false.
    const HANDLE file = CreateFileW(WideFrom1251(path1251).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<uintptr_t>(file);
}

FileLock::~FileLock() {
    if (handle_) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

void DeleteRegistryTree(std::string_view key1251) {
    // Both results are ignored, so a missing key is not an error.
    RegDeleteTreeW(HKEY_CURRENT_USER, WideFrom1251(key1251).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, WideFrom1251(key1251).c_str());
}

Image LoadBmpWithSystem(std::string_view path1251) {
    Image image;
    const auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, WideFrom1251(path1251).c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return image;
    BITMAP b;
    GetObjectW(bitmap, sizeof b, &b);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = b.bmWidth;
    info.bmiHeader.biHeight = -b.bmHeight;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // One 32-bit value per pixel, the amount GetDIBits fills for a 32-bit BI_RGB request.
    std::vector<uint32_t> bits(static_cast<size_t>(b.bmWidth) * static_cast<size_t>(b.bmHeight));
    const HDC dc = GetDC(nullptr);
    // GetDIBits converts the bitmap to 32-bit pixels in the buffer, using the screen's device
    // context for the call.
    const int rows = GetDIBits(dc, bitmap, 0, static_cast<UINT>(b.bmHeight), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bitmap);
    // Fewer rows than the height count as failure and give an empty image.
    if (rows != b.bmHeight) return image;
    image.width = b.bmWidth;
    image.height = b.bmHeight;
    // Swaps red and blue as the WIC decoder does: 0x00112233 becomes 0x00332211.
    for (const uint32_t p : bits) image.pixels.push_back(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
    return image;
}

// In process 4242, "Window" becomes "Window 4242".
std::string Unique(const std::string& text) { return text + " " + std::to_string(CurrentProcessId()); }

size_t IndexOf(const std::vector<WindowHandle>& list, WindowHandle w) {
    // A three-element list without w gives 3.
    return static_cast<size_t>(std::find(list.begin(), list.end(), w) - list.begin());
}

bool WriteMachineString32(std::string_view key1251, std::string_view name1251, std::string_view value1251) {
    HKEY key;
    // KEY_WOW64_32KEY writes to the 32-bit registry view even from a 64-bit test program.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, WideFrom1251(key1251).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE | KEY_WOW64_32KEY, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring value = WideFrom1251(value1251);
    const LONG result = RegSetValueExW(key, WideFrom1251(name1251).c_str(), 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void DeleteMachineKey32(std::string_view key1251) {
    RegDeleteKeyExW(HKEY_LOCAL_MACHINE, WideFrom1251(key1251).c_str(), KEY_WOW64_32KEY, 0);
}

PumpedRun RunProgramPumping(std::string_view commandLine1251, uint32_t timeoutMs) {
    PumpedRun run;
    // Output goes to a file, which the child can fill without anyone reading it while this thread
    // only pumps messages.
    const std::wstring outputPath = WideFrom1251(TempFolder1251()) + L"\\tamrel-program-output.txt";
    // The handle is inheritable, so the child receives it as its standard output and error.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE output = CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return run;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION started{};
    std::wstring line = WideFrom1251(commandLine1251);
    const BOOL ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started);
    // This process's copy is closed at once; the child keeps the copy it inherited.
    CloseHandle(output);
    if (!ok) return run;
    CloseHandle(started.hThread);
    // Pumps this thread's messages while the child runs, so windows of this thread answer what the
    // child sends them.
    run.finished = PumpUntil([&] { return WaitForSingleObject(started.hProcess, 0) == WAIT_OBJECT_0; }, timeoutMs);
    if (!run.finished) {
        // A child still running at the limit is ended with exit code 1 and given up to 5 seconds
        // to finish.
        TerminateProcess(started.hProcess, 1);
        WaitForSingleObject(started.hProcess, 5000);
    }
    DWORD code = 0;
    if (GetExitCodeProcess(started.hProcess, &code)) run.exitCode = code;
    CloseHandle(started.hProcess);
    // The file is reopened for reading once the child has ended or been stopped, and read to its
    // end.
    const HANDLE written = CreateFileW(outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (written != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(written, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
        CloseHandle(written);
    }
    DeleteFileW(outputPath.c_str());
    return run;
}

int RunChildWindow(std::string_view className, std::string_view caption) {
    // A 100 by 80 window at (600, 600), painted green.
    TestWindow window(className, caption, {600, 600, 700, 680}, RGB(20, 120, 40));
    if (!window.handle()) return 1;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
        // Ends once the window is destroyed, for example after a WM_CLOSE that DefWindowProcW
        // handles. A WM_QUIT, for which GetMessageW returns 0, also ends the loop.
        if (!IsWindow(reinterpret_cast<HWND>(window.handle()))) break;
    }
    return 0;
}

}  // namespace tamrel::platform::win32::e2e

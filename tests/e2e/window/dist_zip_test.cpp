// Tamrel.exe started from the unpacked release zip, with nothing but the
// zip's files: its main window appears, its embedded manual shows, and it
// closes cleanly. Run by the dist_zip test, which names the folder in
// TAMREL_DIST_FOLDER; skipped without it.
#include <cstdlib>
#include <vector>

#include "shell/win32/help_ids.h"
#include "tamrel_process.h"

namespace tamrel_window_test {
namespace {

struct Launched {
    PROCESS_INFORMATION info{};
    ~Launched() {
        if (!info.hProcess) return;
        if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 9);
        CloseHandle(info.hProcess);
        CloseHandle(info.hThread);
    }
};

TEST(DistZip, TamrelStartsFromTheUnpackedFolderAndClosesCleanly) {
    const char* folder = std::getenv("TAMREL_DIST_FOLDER");
    if (!folder || !*folder) GTEST_SKIP() << "TAMREL_DIST_FOLDER names no unpacked release";
    const std::wstring dir = Wide(folder);
    std::wstring command = L"\"" + dir + L"\\Tamrel.exe\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    Launched tamrel;
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si,
                               &tamrel.info))
        << GetLastError();
    const DWORD pid = tamrel.info.dwProcessId;

    HWND main = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (main = TopWindowOfClass(pid, L"TamrelMainWindow")) != nullptr; }, 60000));
    // A first start: About shows by itself, from the program's own resources.
    EXPECT_TRUE(WaitUntil([&] { return TopWindowOfClass(pid, TAMREL_ABOUT_CLASS) != nullptr; }));
    PostMessageW(main, WM_COMMAND, ID_SCRIPT_HELP, 0);
    HWND help = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (help = TopWindowOfClass(pid, TAMREL_HELP_CLASS)) != nullptr; }));
    const std::wstring manual = TextOf(GetDlgItem(help, IDC_HELP_TEXT));
    EXPECT_NE(manual.find(L"### `waitfortarget`"), std::wstring::npos) << manual.substr(0, 200).c_str();
    EXPECT_EQ(FindErrorBox(), nullptr);

    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return WaitForSingleObject(tamrel.info.hProcess, 0) == WAIT_OBJECT_0; }, 30000));
    DWORD code = 1;
    ASSERT_TRUE(GetExitCodeProcess(tamrel.info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    // Its settings went beside it, with this version's marker.
    EXPECT_NE(ReadFile(std::string(folder) + "\\tamrel.ini").find("Fl=21200"), std::string::npos);
}

}  // namespace
}  // namespace tamrel_window_test

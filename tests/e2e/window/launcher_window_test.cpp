// "Start UO" of the "Misc." page against clientsim.exe on its login screens:
// the clicks reach the screens' buttons, "Welcome" releases the button,
// "Sorry" ends the client and starts it again, "SO" only starts it.
#include "tamrel_process.h"

#include <vector>

#include "shell/win32/launcher_ids.h"
#include "shell/win32/window_bridge.h"

namespace tamrel_window_test {
namespace {

// Counts only BST_CHECKED as pressed; an indeterminate state reads as released.
bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// The process ids of the "ready pid N" lines of a clientsim log.
std::vector<DWORD> ReadyPids(const std::string& log) {
    std::vector<DWORD> pids;
    // Scans every occurrence in order, restarting one past the last match. The offset 10 skips
    // "ready pid ", and stoul reads the digits that follow and stops at the first non-digit.
    for (size_t at = log.find("ready pid "); at != std::string::npos; at = log.find("ready pid ", at + 1))
        pids.push_back(static_cast<DWORD>(std::stoul(log.substr(at + 10))));
    return pids;
}

// Polls with a zero timeout, so it never waits. A pid that cannot be opened counts as ended. The
// exit code is read only once the process has ended.
bool Ended(DWORD pid, DWORD* exitCode = nullptr) {
    HANDLE p = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!p) return true;
    const bool ended = WaitForSingleObject(p, 0) == WAIT_OBJECT_0;
    if (ended && exitCode) GetExitCodeProcess(p, exitCode);
    CloseHandle(p);
    return ended;
}

// Ends each client named in the log with exit code 9. A pid that cannot be opened, because it has
// already ended, is skipped.
void EndClients(const std::string& log) {
    for (DWORD pid : ReadyPids(log))
        if (HANDLE p = OpenProcess(PROCESS_TERMINATE, FALSE, pid)) {
            TerminateProcess(p, 9);
            CloseHandle(p);
        }
}

// Each test gets its own client log in the test folder. TearDown ends every client that log names,
// so no clientsim outlives its test.
class LauncherWindowTest : public TamrelWindowTest {
protected:
    void SetUp() override {
        TamrelWindowTest::SetUp();
        log_ = folder_ + "\\client.log";
        // Written before Tamrel starts, replacing the base fixture's ini.
        std::ofstream(ini_, std::ios::binary) << "[Client]\r\nNumber=5\r\n";  // "2.0.3", clientsim's version
        std::string bin = e2e::ProgramPath1251();
        // clientsim.exe is expected in the same folder as the program.
        clientsim_ = bin.substr(0, bin.find_last_of('\\')) + "\\clientsim.exe";
    }
    void TearDown() override {
        EndClients(ReadFile(log_));
        TamrelWindowTest::TearDown();
    }

    // Points "Start UO" at clientsim with these options and presses it.
    void Start(TamrelProcess& tamrel, const std::string& options) {
        // Page index 2 is "Misc."; the path box and the button are looked up only after that page
        // is shown.
        SendMessageW(tamrel.window(), tamrel::win32ui::kShowPageMessage, 2, 0);  // "Misc."
        HWND path = Descendant(tamrel.window(), IDC_SUO_PATH);
        ASSERT_NE(path, nullptr);
        const std::wstring line = Wide(clientsim_ + " --log " + log_ + " --pos 20,20 " + options);
        SendMessageW(path, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()));
        start_ = Descendant(tamrel.window(), IDC_START_UO);
        ASSERT_NE(start_, nullptr);
        SendMessageW(start_, BM_CLICK, 0, 0);
        // The button stays checked while the run goes on; unchecking it ends the run.
        ASSERT_TRUE(Checked(start_));
    }

    std::string log_, clientsim_;
    HWND start_ = nullptr;
};

TEST_F(LauncherWindowTest, StartUOClicksThroughTheLoginScreensUntilWelcome) {
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    Start(tamrel, "--login welcome");
    // Sixteen passes of 350 ms reach the server list's click.
    ASSERT_TRUE(WaitUntil([&] { return !Checked(start_); }, 60000)) << ReadFile(log_);
    const std::string log = ReadFile(log_);
    EXPECT_NE(log.find("login click 618,456 on account: next servers"), std::string::npos) << log;
    EXPECT_NE(log.find("login click 321,313 on servers: next characters"), std::string::npos) << log;
    EXPECT_NE(log.find("login click 618,456 on characters: next world, says Welcome"), std::string::npos) << log;
    // Posted as button-down then button-up, no button flag: y 456 high, x 618 low.
    EXPECT_NE(log.find("msg WM_LBUTTONDOWN 0x0 0x1c8026a"), std::string::npos) << log;
    // Worked lParam: 456 is 0x1c8 and 618 is 0x26a, giving (0x1c8 << 16) | 0x26a = 0x1c8026a.
    EXPECT_NE(log.find("msg WM_LBUTTONUP 0x0 0x1c8026a"), std::string::npos) << log;
    const auto pids = ReadyPids(log);
    // "Welcome" never restarts the client, so exactly one client was started.
    ASSERT_EQ(pids.size(), 1u);
    EXPECT_FALSE(Ended(pids[0]));  // the logged-in client stays
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(LauncherWindowTest, SorryEndsTheClientAndStartsItAgainUntilReleased) {
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    Start(tamrel, "--append --login sorry");
    // The wait needs both clients' "ready" lines in the same log.
    ASSERT_TRUE(WaitUntil([&] { return ReadyPids(ReadFile(log_)).size() >= 2; }, 90000))
        << ReadFile(log_);
    std::string log = ReadFile(log_);
    EXPECT_NE(log.find("says Sorry"), std::string::npos) << log;
    const auto pids = ReadyPids(log);
    // The second line comes from a new process, so the client was started again rather than
    // reused.
    EXPECT_NE(pids[0], pids[1]);
    DWORD code = 0;
    ASSERT_TRUE(WaitUntil([&] { return Ended(pids[0], &code); }));
    // Exit code 1, not the 9 that EndClients uses, so this client was ended during the run, not by
    // TearDown.
    EXPECT_EQ(code, 1u);
    // Releasing the button ends the run; the client it was on stays.
    SendMessageW(start_, BM_CLICK, 0, 0);
    EXPECT_FALSE(Checked(start_));
    // Counts the clients before and after 1.5 s of pumping: no client may start once the button is
    // released.
    const size_t started = ReadyPids(ReadFile(log_)).size();
    e2e::Pump(1500);
    EXPECT_EQ(ReadyPids(ReadFile(log_)).size(), started);
    EXPECT_FALSE(Ended(ReadyPids(ReadFile(log_)).back()));
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(LauncherWindowTest, StartOnlyStartsOnceAndReleasesAtTheWindow) {
    TamrelProcess tamrel("/i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    HWND only = Descendant(tamrel.window(), IDC_SUO_ONLY);
    ASSERT_NE(only, nullptr);
    SendMessageW(only, BM_CLICK, 0, 0);
    ASSERT_TRUE(Checked(only));
    // With "only" checked, the run starts the client once and sends no clicks.
    Start(tamrel, "--login welcome");
    ASSERT_TRUE(WaitUntil([&] { return !Checked(start_); }, 30000));
    e2e::Pump(1000);  // a pass would have clicked by now
    const std::string log = ReadFile(log_);
    EXPECT_EQ(ReadyPids(log).size(), 1u) << log;
    EXPECT_EQ(log.find("login click"), std::string::npos) << log;
    EXPECT_TRUE(tamrel.closeAndWait());
}

TEST_F(TamrelWindowTest, TheServerListReloadsAndSavesLoginCfg) {
    const std::string cfg = folder_ + "\\login.cfg";
    // The file holds a comment line, a commented-out server with a note, a valid server and a
    // server with a non-numeric port.
    std::ofstream(cfg, std::ios::binary) << "; servers\r\n;LoginServer=10.0.0.1,7775//test\r\n"
                                            "LoginServer=login.example.com,2593\r\nLoginServer=bad,abc\r\n";
    // /c names client.exe in the test folder, so the path box should show that folder.
    TamrelProcess tamrel("/c" + folder_ + "\\client.exe /i" + ini_);
    ASSERT_TRUE(tamrel.ready());
    SendMessageW(tamrel.window(), WM_COMMAND, ID_SELECT_UO_SERVER, 0);
    HWND servers = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (servers = FindWindowW(L"TamrelServerList", nullptr)) != nullptr; }));
    wchar_t path[512] = L"";
    GetDlgItemTextW(servers, IDC_SERVER_PATH, path, 512);
    EXPECT_EQ(path, Wide(folder_));
    SendMessageW(GetDlgItem(servers, IDC_SERVER_RELOAD), BM_CLICK, 0, 0);
    HWND grid = GetDlgItem(servers, IDC_SERVER_GRID);
    // Two rows: the "; servers" line and "bad,abc" are not listed.
    ASSERT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(tamrel.listText(grid, 0, 0), L"");
    EXPECT_EQ(tamrel.listText(grid, 0, 1), L"10.0.0.1");
    EXPECT_EQ(tamrel.listText(grid, 0, 2), L"7775");
    EXPECT_EQ(tamrel.listText(grid, 0, 3), L"test");
    // The commented-out server leaves column 0 empty; the active one shows "X".
    EXPECT_EQ(tamrel.listText(grid, 1, 0), L"X");
    SendMessageW(GetDlgItem(servers, IDC_SERVER_ADD), BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(grid, LVM_GETITEMCOUNT, 0, 0), 3);
    SendMessageW(GetDlgItem(servers, IDC_SERVER_SAVE), BM_CLICK, 0, 0);
    // Only the two listed servers are written back, with a space before the note's "//". The row
    // added just before is not written, and the dropped lines stay dropped.
    EXPECT_EQ(ReadFile(cfg), ";LoginServer=10.0.0.1,7775 //test\r\nLoginServer=login.example.com,2593\r\n");

    // A folder that is gone: the save says so and writes nothing.
    const std::string gone = folder_ + "\\gone";
    SendMessageW(GetDlgItem(servers, IDC_SERVER_PATH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(gone).c_str()));
    // Posted rather than sent: the failing save opens a modal box, and SendMessage would block
    // until that box closed.
    PostMessageW(GetDlgItem(servers, IDC_SERVER_SAVE), BM_CLICK, 0, 0);
    HWND box = nullptr;
    // 0xFFFF is the id of a message box's text control.
    ASSERT_TRUE(WaitUntil([&] { return (box = FindDialogWith(tamrel.processId(), 0xFFFF)) != nullptr; }));
    wchar_t said[512] = L"";
    GetDlgItemTextW(box, 0xFFFF, said, 512);
    EXPECT_EQ(std::wstring(said), L"Can't save changes into file " + Wide(gone + "\\login.cfg"));
    SendMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(tamrel.closeAndWait());
}

}  // namespace
}  // namespace tamrel_window_test

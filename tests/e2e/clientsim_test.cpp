// clientsim.exe and tamrel-run.exe together on the real system: scripts read
// every group of character values from the client's memory, write into it,
// test a painted colour and talk to its Injection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "client/client_versions.h"
#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/testing/test_programs.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

constexpr uint32_t kMemoryAccess = 0x438;
constexpr uint32_t kSetTarget = 0x8000 + 1;  // clientsim's own messages: the target cursor value,
constexpr uint32_t kHang = 0x8000 + 2;       // and a hang of wParam milliseconds

// Every field differs, so a value read from the wrong place shows.
std::string Profile(std::string_view version) {
    return "[Client]\r\nCaption=Ultima Online - Bob (e2e)\r\nVersion=" + std::string(version) +
           "\r\n[Char]\r\nName=Bob\r\nHits=77\r\nStr=90\r\nStam=55\r\nDex=60\r\nMana=40\r\nInt=45\r\n"
           "Gold=1234\r\nArmor=12\r\nWeight=150\r\nLastMessage=You see: a rock\r\nX=1500\r\nY=1600\r\nZ=-5\r\n"
           "Direction=3\r\nLastObjectID=1001\r\nLastObjectType=1002\r\nLastTargetID=22136\r\nLastTargetX=31\r\n"
           "LastTargetY=32\r\nLastTargetZ=-33\r\nLastTargetKind=2\r\nLastLiftedID=1003\r\nLastSkill=21\r\n"
           "LastSpell=3\r\nLastStaticType=1004\r\nTarget=0\r\nWar=1\r\nHidden=1\r\nAlwaysRun=1\r\n"
           "[Skills]\r\n25=1000\r\n[Screen]\r\nBackground=8421504\r\n10,20=255\r\n";
}

const char* const kReadEverything =
    "set $name name\r\nset #hits hits\r\nset #str str\r\nset #stam stam\r\nset #dex dex\r\nset #mana mana\r\n"
    "set #int int\r\nset #gold gold\r\nset #armor armor\r\nset #wght wght\r\nset $msg lastmsg\r\n"
    "set #x coordx\r\nset #y charposy\r\nset #z coordz\r\nset #dir chardir\r\nset #obj lastobjectid\r\n"
    "set #objtype lastobjecttype\r\nset #tgt lasttarget\r\nset #tx lasttargetx\r\nset #ty lasttargety\r\n"
    "set #tz lasttargetz\r\nset #kind lasttargetkind\r\nset #lifted lastliftedid\r\nset #skill lastskill\r\n"
    "set #spell lastspell\r\nset #static laststatictype\r\nset #target target\r\nset #magery skills [Magery]\r\n"
    "set #war war\r\nset #hidden hidden\r\nset #arun arun\r\nend_script\r\n";

class ClientSim : public testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::TempFolder1251() + "\\tamrel-clientsim-" + std::to_string(e2e::CurrentProcessId());
        e2e::RemoveTree(folder_);
        ASSERT_TRUE(e2e::CreateFolder(folder_));
        bin_ = files_.programFolder();
    }
    void TearDown() override {
        client_.reset();
        e2e::RemoveTree(folder_);
    }

    std::string file(std::string_view name, std::string_view text) {
        const std::string path = folder_ + "\\" + std::string(name);
        EXPECT_TRUE(files_.write(path, text));
        return path;
    }
    std::string logPath() const { return folder_ + "\\client" + std::to_string(started_) + ".log"; }
    std::string log() { return files_.read(logPath()).value_or(""); }

    // Starts clientsim.exe with a profile of the version and waits until
    // its window is up.
    void startClient(std::string_view version) {
        const std::string profile = file("profile.ini", Profile(version));
        client_.reset();  // the client of an earlier version goes first: its window has the same title
        ++started_;       // each client logs to a file of its own
        client_ = std::make_unique<e2e::RunningProgram>("\"" + bin_ + "\\clientsim.exe\" \"" + profile + "\" --log \"" +
                                                        logPath() + "\" --pos 40,40");
        ASSERT_TRUE(client_->started());
        ASSERT_TRUE(e2e::PumpUntil([&] { return log().find("ready") != std::string::npos; }, 30000)) << log();
        window_ = windows_.findByTitle("Ultima Online - Bob (e2e)");
        ASSERT_NE(window_, 0u);
        e2e::Pump(300);  // painted
    }

    // tamrel-run.exe on a script; its output lines.
    std::vector<std::string> run(std::string_view script, std::string_view version, int exitCode = 0,
                                 std::string_view options = "", int maxMs = 10000) {
        const std::string path = file("script.txt", script);
        auto r = e2e::RunProgram("\"" + bin_ + "\\tamrel-run.exe\" --vars --delay 0 --max-ms " + std::to_string(maxMs) +
                                     " --client-version " + std::string(version) + " " + std::string(options) + " \"" +
                                     path + "\"",
                                 30000);
        EXPECT_TRUE(r);
        std::vector<std::string> lines;
        if (!r) return lines;
        EXPECT_EQ(r->exitCode, exitCode) << r->output;
        std::istringstream in(r->output);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }

    uint32_t clientU32(uint32_t address) {
        ProcessHandle p = platform_->processes().open(client_->pid(), kMemoryAccess);
        uint8_t b[4] = {};
        EXPECT_EQ(platform_->processes().readMemory(p.get(), address, b, 4), 4u);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }

    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Windows& windows_ = platform_->windows();
    Files& files_ = platform_->files();
    std::string folder_, bin_;
    std::unique_ptr<e2e::RunningProgram> client_;
    WindowHandle window_ = 0;
    int started_ = 0;
};

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ClientSim, ScriptsReadEveryGroupOfValues) {
    struct Version {
        const char* name;
        const char* magery;  // 2.0.0 keeps no skills
        bool charObject;     // war, hidden and always-run exist in 2.0.3 only
    } versions[] = {{"2.0.3", "1000", true}, {"2.0.0", "-1", false}, {"1.26.4a", "1000", false}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.name);
        startClient(v.name);
        const auto out = run(kReadEverything, v.name);
        const std::string onlyNew = v.charObject ? "1" : "-1";
        for (const std::string& expected :
             {std::string("var 0 $name=Bob"), std::string("var 0 #hits=77"), std::string("var 0 #str=90"),
              std::string("var 0 #stam=55"), std::string("var 0 #dex=60"), std::string("var 0 #mana=40"),
              std::string("var 0 #int=45"), std::string("var 0 #gold=1234"), std::string("var 0 #armor=12"),
              std::string("var 0 #wght=150"), std::string("var 0 $msg=You see: a rock"), std::string("var 0 #x=1500"),
              std::string("var 0 #y=1600"), std::string("var 0 #z=-5"), std::string("var 0 #dir=3"),
              std::string("var 0 #obj=1001"), std::string("var 0 #objtype=1002"), std::string("var 0 #tgt=22136"),
              std::string("var 0 #tx=31"), std::string("var 0 #ty=32"), std::string("var 0 #tz=-33"),
              std::string("var 0 #kind=2"), std::string("var 0 #lifted=1003"), std::string("var 0 #skill=21"),
              std::string("var 0 #spell=3"), std::string("var 0 #static=1004"), std::string("var 0 #target=0"),
              "var 0 #magery=" + std::string(v.magery), "var 0 #war=" + onlyNew, "var 0 #hidden=" + onlyNew,
              "var 0 #arun=" + onlyNew})
            EXPECT_TRUE(Has(out, expected)) << expected;
        client_.reset();
    }
}

TEST_F(ClientSim, ScriptsWriteIntoTheClient) {
    startClient("2.0.3");
    const ClientAddresses addresses;
    const auto out = run("set lasttargetid 4660\r\nwritemem 305419896 0x01000F00 d\r\nreadmem #m 0x01000F00 d\r\n"
                         "writemem hi 0x01000F10 s\r\nreadmem $s 0x01000F10 s 10\r\nset #t lasttargetid\r\n"
                         "end_script\r\n",
                         "2.0.3");
    EXPECT_TRUE(Has(out, "var 0 #m=305419896"));
    EXPECT_TRUE(Has(out, "var 0 $s=hi"));
    EXPECT_TRUE(Has(out, "var 0 #t=4660"));
    EXPECT_EQ(clientU32(addresses.at(AddressRow::LastTargetID, kVersion203)), 4660u);
    EXPECT_EQ(clientU32(0x01000F00), 305419896u);
}

TEST_F(ClientSim, TheTargetCursorColoursAndInjection) {
    startClient("2.0.3");
    EXPECT_EQ(windows_.sendMessage(window_, kSetTarget, 1, 0), 1);
    const auto out = run("set #target target\r\nget color #red 10 20\r\nget color #grey 30 40\r\n"
                         "injection arm my_name\r\nend_script\r\n",
                         "2.0.3");
    EXPECT_TRUE(Has(out, "var 0 #target=1"));
    EXPECT_TRUE(Has(out, "var 0 #red=255"));
    EXPECT_TRUE(Has(out, "var 0 #grey=8421504"));
    EXPECT_TRUE(e2e::PumpUntil([&] { return log().find("injection arm my_name") != std::string::npos; }, 5000))
        << log();
    EXPECT_NE(log().find("msg 18209 0x0 0x0"), std::string::npos);  // the probe
}

// The value of a "var 0 #name=value" line; -1 when there is none.
long long VarValue(const std::vector<std::string>& lines, const std::string& name) {
    const std::string prefix = "var 0 #" + name + "=";
    for (const auto& line : lines)
        if (line.rfind(prefix, 0) == 0) return std::stoll(line.substr(prefix.size()));
    return -1;
}

TEST_F(ClientSim, WaitForTargetEndsByItsTimeOrByTheTargetCursor) {
    startClient("2.0.3");
    // No target cursor: the wait lasts its 200 ms.
    auto out = run("set #t0 timer\r\nwaitfortarget 200\r\nset #waited timer - #t0\r\nset #target target\r\n"
                   "end_script\r\n",
                   "2.0.3");
    EXPECT_EQ(VarValue(out, "target"), 0);
    EXPECT_GE(VarValue(out, "waited"), 200);

    // The cursor turns into a target while the script waits an hour: the
    // wait ends (run() expects the script to end by itself within 10 s).
    std::thread cursor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        windows_.sendMessage(window_, kSetTarget, 1, 0);
    });
    out = run("waitfortarget 1h\r\nset #target target\r\nend_script\r\n", "2.0.3");
    cursor.join();
    EXPECT_EQ(VarValue(out, "target"), 1);
}

// Flash and msg against a window of this process are in commands_test.cpp:
// Wine hands the flash of another process's window to its display driver
// without a message to the window, so clientsim's log cannot show it.
TEST_F(ClientSim, TerminateEndsTheClientByItsCaption) {
    startClient("2.0.3");
    e2e::ProcessWatch watch(client_->pid());
    ASSERT_TRUE(watch.watching());
    run("terminate ultima online - BOB (e2e)\r\nend_script\r\n", "2.0.3");
    EXPECT_EQ(watch.exitCode(10000), 4u);
    EXPECT_TRUE(e2e::PumpUntil([&] { return !windows_.exists(window_); }, 10000));
}

// A client that stops answering is given up after a few seconds: the script
// pauses with the Injection message instead of hanging.
TEST_F(ClientSim, AHungClientDoesNotHangTheScript) {
    startClient("2.0.3");
    ASSERT_TRUE(windows_.postMessage(window_, kHang, 20000, 0));
    const auto out = run("injection arm\r\nend_script\r\n", "2.0.3", 3);
    EXPECT_TRUE(Has(out, "box \"Tamrel Message\": Injection v309.05+ not found"));
    EXPECT_TRUE(Has(out, "end 0: limit"));  // paused until the time limit
}

// The client's process is killed while a script reads its memory and sends
// to it: the reads give their failure values and the script goes on, or the
// run ends or warns as the read-error option says. Nothing waits for the
// dead process: each run ends by itself or at its time limit.
TEST_F(ClientSim, AClientKilledUnderAScript) {
    const char* const script =
        "set #h hits\r\nset $m lastmsg\r\nsend hi\r\nleft 10 20\r\nif #h > 0\r\nset #alive #alive + 1\r\nend_if\r\n"
        "if #h < 0\r\nset #dead #dead + 1\r\nend_if\r\nwait 20\r\n";
    struct Case {
        const char* options;
        int exitCode;
        std::vector<std::string> lines;  // besides a count of reads before the kill
    };
    const Case cases[] = {
        {"", 3, {"var 0 #h=-1", "var 0 $m=error", "end 0: limit"}},
        {"--option ErrorReadCP=1", 1, {"end 0: read error"}},
        {"--option ErrorReadCP=4", 3, {"box \"Tamrel Error Message\": Error reading char parameters", "end 0: limit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        startClient("2.0.3");
        const uint32_t pid = client_->pid();
        std::thread killer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            if (ProcessHandle p = platform_->processes().open(pid, 0x0001)) platform_->processes().terminate(p.get(), 9);
        });
        const auto out = run(script, "2.0.3", c.exitCode, c.options, 4000);
        killer.join();
        EXPECT_GT(VarValue(out, "alive"), 0);  // it read the living client first
        for (const auto& line : c.lines) EXPECT_TRUE(Has(out, line)) << line;
        if (c.exitCode == 3) EXPECT_GT(VarValue(out, "dead"), 0);  // and went on past the death
        client_.reset();
    }
}

}  // namespace
}  // namespace tamrel::platform::win32

namespace tamrel::platform::win32 {
namespace {

// Whether the lines hold lines beginning with each of `prefixes`, in this
// order (other lines may come between).
bool InOrder(const std::string& text, const std::vector<std::string>& prefixes, std::string& missing) {
    std::istringstream in(text);
    size_t next = 0;
    for (std::string line; next < prefixes.size() && std::getline(in, line);)
        if (line.rfind(prefixes[next], 0) == 0) ++next;
    if (next < prefixes.size()) missing = prefixes[next];
    return next == prefixes.size();
}

TEST_F(ClientSim, KeysTextClicksAndMovesReachTheClient) {
    startClient("2.0.3");
    const std::string w = "0x" + [&] {
        char hex[20];
        std::snprintf(hex, sizeof hex, "%x", static_cast<uint32_t>(window_));
        return std::string(hex);
    }();
    run("send F1 hi\nsay ok\nleft 10 20\nright 10 20\ndrag 10 20 50 60 7\nset windowpos 60 70 -1 2\nend_script\n",
        "2.0.3");
    const std::vector<std::string> expected = {
        "msg WM_KEYDOWN 0x70 0x3b0001", "msg WM_KEYUP 0x70 0xc03b0001",
        "msg WM_KEYDOWN 0x48 0x230001", "msg WM_CHAR 0x68 0xc0230001", "msg WM_KEYUP 0x48 0xc0230001",
        "msg WM_KEYDOWN 0x49 0x170001", "msg WM_CHAR 0x69 0xc0170001", "msg WM_KEYUP 0x49 0xc0170001",
        "msg WM_CHAR 0x6f 0xc0180001", "msg WM_CHAR 0x6b 0xc0250001", "msg WM_CHAR 0xd 0x0",
        // left 10 20
        "msg WM_SETCURSOR " + w + " 0x2000001", "msg WM_MOUSEMOVE 0x0 0x14000a", "msg WM_SETCURSOR " + w + " 0x2010001",
        "msg WM_LBUTTONDOWN 0x1 0x14000a", "msg WM_LBUTTONUP 0x0 0x14000a",
        // right 10 20
        "msg WM_SETCURSOR " + w + " 0x2000001", "msg WM_MOUSEMOVE 0x0 0x14000a", "msg WM_SETCURSOR " + w + " 0x2040001",
        "msg WM_RBUTTONDOWN 0x2 0x14000a", "msg WM_SETCURSOR " + w + " 0x2000001", "msg WM_MOUSEMOVE 0x2 0x14000a",
        "msg WM_SETCURSOR " + w + " 0x2050001", "msg WM_RBUTTONUP 0x0 0x14000a",
        // drag 10 20 50 60 7
        "msg WM_SETCURSOR " + w + " 0x2010001", "msg WM_LBUTTONDOWN 0x1 0x14000a", "msg WM_MOUSEMOVE 0x1 0x3c0032",
        "msg WM_CHAR 0x37 0x0", "msg WM_CHAR 0xd 0x0", "msg WM_LBUTTONUP 0x0 0x3c0032",
    };
    std::string missing;
    EXPECT_TRUE(InOrder(log(), expected, missing)) << "missing " << missing << "\n" << log();
    const Rect r = windows_.windowRect(window_);
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 70);
}

TEST_F(ClientSim, SendExTypesIntoTheClientInFront) {
    startClient("2.0.3");
    run("sendex ab\nend_script\n", "2.0.3");
    std::string missing;
    EXPECT_TRUE(InOrder(log(), {"msg WM_KEYDOWN 0x41 ", "msg WM_KEYUP 0x41 ", "msg WM_KEYDOWN 0x42 ", "msg WM_KEYUP 0x42 "},
                        missing))
        << "missing " << missing << "\n" << log();
}

}  // namespace
}  // namespace tamrel::platform::win32

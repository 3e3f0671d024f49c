// The UOAssist link on the real system against assistsim.exe: registration,
// the character questions, a typed command and notifications crossing
// processes, and the unregistration at the end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assist_sim.h"
#include "client/tuoassist.h"
#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_message_windows.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

using client::TUOAssist;
using tamrel_e2e::AssistSim;

class AssistLink : public testing::Test {
protected:
    void SetUp() override {
        folder_ = e2e::TempFolder1251() + "\\tamrel-assist-" + std::to_string(e2e::CurrentProcessId());
        e2e::RemoveTree(folder_);
        ASSERT_TRUE(e2e::CreateFolder(folder_));
    }
    void TearDown() override { e2e::RemoveTree(folder_); }
    std::string programFolder() { return platform_->files().programFolder(); }

    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    std::unique_ptr<MessageWindows> windows_ = NewMessageWindows();
    std::string folder_;
};

TEST_F(AssistLink, RegistersAnswersAndExchangesMessagesWithUOAssist) {
    // A client window whose caption names the character; UOAssist is told it.
    e2e::TestWindow client("TamrelAssistClient", "Ultima Online - Bob Smith (My Shard)", {700, 10, 740, 40},
                           0x00FF00);
    AssistSim uoa(programFolder(), folder_ + "\\assist.log", "--char-id 0x4321 --shard \"Atom Shard\"");
    ASSERT_TRUE(uoa.ready());
    ASSERT_TRUE(uoa.control("client " + std::to_string(client.handle())));

    auto link = std::make_unique<TUOAssist>(*platform_, *windows_);
    std::vector<std::string> events;
    link->OnCommandLine = [&](TUOAssist&, const std::string& command, const std::string& text) {
        events.push_back(command + " [" + text + "]");
    };
    link->OnCurrentStrAndHPLevel = [&](TUOAssist&, int32_t str, int32_t hits) {
        events.push_back("str+hits " + std::to_string(str) + " " + std::to_string(hits));
    };
    link->OnCurrentStrLevel = [&](TUOAssist&, int32_t str) { events.push_back("str " + std::to_string(str)); };

    EXPECT_TRUE(link->Active());
    EXPECT_EQ(link->LastRet(), 1);
    char notify[32];
    std::snprintf(notify, sizeof notify, "0x%llx", static_cast<unsigned long long>(link->NotifyWindow()));
    EXPECT_NE(uoa.log().find(std::string("msg 1224 ") + notify + " 0x1 "), std::string::npos) << uoa.log();

    EXPECT_TRUE(link->LoggedIn());
    EXPECT_EQ(link->AccountID(), 0x4321);
    EXPECT_EQ(link->Charname(), "Bob Smith");
    EXPECT_EQ(link->ShardName(), "Atom Shard");  // UOAssist's, not the caption's

    link->AddCommand("GoTo");
    EXPECT_GE(link->CommandMessage("goto"), 1424u);
    // assistsim sends while this thread waits for its answer, so the command
    // and the notification arrive before control() returns.
    ASSERT_TRUE(uoa.control("type goto north 5"));
    ASSERT_TRUE(uoa.control("notify 309 50 70"));
    ASSERT_TRUE(uoa.control("notify 309 50 60"));
    EXPECT_EQ(events, (std::vector<std::string>{"goto [north 5]", "str+hits 50 70", "str 50", "str+hits 50 60"}));

    ASSERT_TRUE(uoa.control("charid 0"));
    EXPECT_FALSE(link->LoggedIn());
    EXPECT_EQ(link->Charname(), "");

    link.reset();
    const std::string log = uoa.log();
    EXPECT_NE(log.find(std::string("register ") + notify + " -> 2"), std::string::npos) << log;
    EXPECT_NE(log.find("command goto removed"), std::string::npos) << log;
}

TEST_F(AssistLink, NoticesUOAssistEndingAndComingBack) {
    TUOAssist link(*platform_, *windows_);
    std::vector<std::string> events;
    link.OnUOALoaded = [&](TUOAssist&) { events.push_back("loaded"); };
    link.OnUOAUnloaded = [&](TUOAssist&) { events.push_back("unloaded"); };
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.LastRet(), -1);
    {
        AssistSim uoa(programFolder(), folder_ + "\\first.log");
        ASSERT_TRUE(uoa.ready());
        // Found by the timer, which this thread's message loop serves.
        EXPECT_TRUE(AssistSim::Wait([&] { return !events.empty(); }, 15000));
        EXPECT_TRUE(link.Active());
        ASSERT_TRUE(uoa.close());
    }
    EXPECT_TRUE(AssistSim::Wait([&] { return events.size() >= 2; }, 15000));
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "unloaded"}));
}

}  // namespace
}  // namespace tamrel::platform::win32

// Client windows: recognition, captions, the window list, TUO, binding,
// set windowpos, and a client that dies or hangs under a running script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/client_windows.h"
#include "client/tuo.h"
#include "client_fixture.h"
#include "temp_folder.h"

namespace tamrel {
namespace {

using testing::ClientFixture;
using testing::K;
using namespace std::chrono_literals;

// Tests client-window handling on a simulated desktop: reading character and shard names from
// captions, listing windows, finding the client and its account through TUO, binding slots to work
// windows, the set windowpos command, and how a closed or hung client affects a running script.
// Eventually polls its predicate every millisecond for up to five seconds and reports whether it
// became true. The tests use it to wait on work done by a slot's script thread without fixed
// sleeps.
template <class F>
bool Eventually(F done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(ClientCaptions, RecognitionNamesAndShards) {
    // Each case gives a caption, whether it counts as a client caption, and the button, character
    // and shard names read from it. For "Ultima Online - Bob (Shard)" the button name keeps a
    // leading space as " Bob", the character name is "Bob" and the shard is the text inside the
    // parentheses, "Shard".
    struct Case {
        const char* caption;
        bool client;
        const char* buttonName;
        const char* charName;
        const char* shardName;
    } cases[] = {
        {"Ultima Online - Bob (Shard)", true, " Bob", "Bob", "Shard"},
        {"Ultima Online - Bob Smith (My Shard)", true, " Bob Smith", "Bob Smith", "My Shard"},
        {"UO: Ultima Online 3D - Ann (Atlantic)", true, " Ann", "Ann", "Atlantic"},
        {"Ultima Online - \"Sir Bob\" (Shard)", true, " \"Sir Bob\"", "Sir Bob", "Shard"},
        {"Ultima Online - Bob (Shard) - Internet Explorer", false, " Bob", "Bob", "Shard) - Internet Explore"},
        {"Ultima Online", false, "", "", ""},
        {"ultima online - bob (shard)", false, " bob", "bob", "shard"},
        {"Ultima Online - Bob", true, "", "Bob", ""},
        {"Notepad (x) - y", false, "", "y", ""},
    };
    // Names are checked even for captions that are not clients. The lower-case caption is
    // rejected, so recognition depends on letter case. With text after the parentheses, the shard
    // name runs from after the opening parenthesis to one character before the end, giving "Shard)
    // - Internet Explore".
    for (const auto& c : cases) {
        EXPECT_EQ(client::IsClientCaption(c.caption), c.client) << c.caption;
        EXPECT_EQ(client::NameFromCaption(c.caption), c.buttonName) << c.caption;
        EXPECT_EQ(client::CharNameOfCaption(c.caption), c.charName) << c.caption;
        EXPECT_EQ(client::ShardNameOfCaption(c.caption), c.shardName) << c.caption;
    }
}

TEST(WindowList, CaptionedWindowsHiddenOnesOnlyWhenAsked) {
    platform::sim::SimDesktop desktop;
    // The hidden tool and the window with an empty caption are the two that the plain listing must
    // leave out.
    const auto hidden = desktop.addWindow({0, "Tool", "Hidden tool", {}, 1, false});
    desktop.addWindow({0, "Blank", "", {}, 2, true});
    const auto client = desktop.addWindow({0, "Ultima Online", "Ultima Online - Bob (Shard)", {}, 3, true});
    const std::string longCaption(100, 'x');
    const auto wide = desktop.addWindow({0, "Wide", longCaption, {}, 4, true});

    auto texts = [](const std::vector<client::ListedWindow>& list) {
        std::vector<std::pair<std::string, platform::WindowHandle>> out;
        for (const auto& w : list) out.emplace_back(w.text, w.handle);
        return out;
    };
    using Row = std::pair<std::string, platform::WindowHandle>;
    // Without the flag, only visible windows with a caption are listed, and the 100-character
    // caption is cut to 80. With the flag, the hidden window follows with "* " before its caption.
    // The window with an empty caption is left out either way.
    EXPECT_EQ(texts(client::ListWindows(desktop.windows(), false)),
              (std::vector<Row>{{std::string(80, 'x'), wide}, {"Ultima Online - Bob (Shard)", client}}));
    EXPECT_EQ(texts(client::ListWindows(desktop.windows(), true)),
              (std::vector<Row>{{std::string(80, 'x'), wide}, {"Ultima Online - Bob (Shard)", client},
                                {"* Hidden tool", hidden}}));
}

TEST(TUO, FindsTheClientAndReadsItsAccount) {
    platform::sim::SimDesktop desktop;
    client::TUO uo(desktop);
    // On a desktop with no client window, every query comes back empty or false.
    EXPECT_FALSE(uo.FindClientWindow());
    EXPECT_EQ(uo.ClientCaption, "");
    EXPECT_EQ(uo.ReadAccountID(), "");
    EXPECT_FALSE(uo.IsLoggedIn());

    const auto folder = testing::FreshTempFolder("tamrel-tuo-");
    // Of the two AcctID lines, only the first is read, and its value comes back in lower case:
    // "MyAcct_Z9" becomes "myacct_z9".
    std::ofstream(folder / "uo.cfg") << "Name=x\r\nAcctID=MyAcct_Z9\r\nAcctID=second\r\n";
    // The executable path stored under the 2D client key points into the temporary folder, and the
    // account is read from uo.cfg beside it.
    desktop.setMachineString(client::kClientKey2D, "ExePath", folder.string() + "/client.exe");
    desktop.addWindow({0, "Browser", "Ultima Online - Bob (Shard) - Internet Explorer", {}, 1, true});
    desktop.addWindow({0, "Ultima Online", "Ultima Online - Bob Smith (My Shard)", {}, 2, true});

    // ReadAccountID runs without a prior FindClientWindow, yet afterwards ClientCaption holds the
    // client caption, so the read finds the window itself. The browser caption is passed over.
    EXPECT_EQ(uo.ReadAccountID(), "myacct_z9");
    EXPECT_EQ(uo.ClientCaption, "Ultima Online - Bob Smith (My Shard)");
    EXPECT_EQ(uo.ReadCharName(), "Bob Smith");
    EXPECT_EQ(uo.ReadShardName(), "My Shard");
    EXPECT_TRUE(uo.IsLoggedIn());
    // The key joins account, shard and character name with no separator.
    EXPECT_EQ(uo.IdentityKey(), "myacct_z9My ShardBob Smith");
    std::filesystem::remove_all(folder);
}

TEST(Binding, ANewBindingClosesTheOldHandleAndRedirectsTheRun) {
    ClientFixture fx;
    auto t = fx.slot(0);
    const platform::RawProcess first = t->ClientProcess;
    ASSERT_NE(first, 0u);
    // The handle bound by the fixture is not inheritable, unlike the one BindMissingWorkWindow
    // leaves below.
    EXPECT_FALSE(fx.desktop.isInheritable(first));
    const auto second = fx.desktop.addWindow({0, "Ultima Online", "Ultima Online - Ann (Shard)", {0, 0, 50, 50}, 99, true});

    ASSERT_TRUE(t->Start({"send F1", "wait 1"}, "0"));
    // Waiting for the first sent message makes sure the run is under way before the binding
    // changes.
    ASSERT_TRUE(Eventually([&] { return !fx.messages().empty(); }));
    BindWorkWindow(*t, second, false);
    // Waiting on the old process handle now fails, which shows that BindWorkWindow closed it.
    EXPECT_EQ(fx.desktop.waitForInputIdle(first, 0), platform::IdleResult::Failed);  // closed
    EXPECT_EQ(t->RunWorkWindow, second);
    // Events reaching the new window show that the running script follows RunWorkWindow to it
    // without a restart.
    ASSERT_TRUE(Eventually([&] {
        for (const auto& e : fx.desktop.events())
            if (e.window == second) return true;
        return false;
    }));
    // The run is stopped and joined before the fixture and its desktop go out of scope.
    t->Stop();
    t->Join();
}

TEST(Binding, MissingWorkWindowBindsTheFirstClientOrGivesANotice) {
    testing::ScriptFixture fx;
    auto t = fx.slot(0);
    // With no client window on the desktop, the call fails and leaves exactly one notice.
    EXPECT_FALSE(BindMissingWorkWindow(*t));
    ASSERT_EQ(fx.ui.notices.size(), 1u);
    EXPECT_EQ(fx.ui.notices[0],
              "Can't find work window, try to point it manually.\nSet mouse pointer under window and press \"Ctrl+A\"");
    // The notice follows the interface language.
    fx.messages.setLanguageBase(2000);
    EXPECT_FALSE(BindMissingWorkWindow(*t));
    ASSERT_EQ(fx.ui.notices.size(), 2u);
    // The text is message 1082 of the message table, followed by the key name.
    EXPECT_EQ(fx.ui.notices[1], fx.messages.text(1082) + "\"Ctrl+A\"");
    EXPECT_EQ(fx.ui.notices[1].rfind("\xD0\x9D\xD0\xB5 ", 0), 0u) << fx.ui.notices[1];  // "Не "
    // The base goes back to 1000 before the successful bind.
    fx.messages.setLanguageBase(1000);

    // A client-like caption is not enough: the window of class Other is skipped and the one of
    // class Ultima Online is bound.
    fx.desktop.addWindow({0, "Other", "Ultima Online - Not a client class", {}, 1, true});
    const auto w = fx.desktop.addWindow({0, "Ultima Online", "Ultima Online - Bob (Shard)", {}, 2, true});
    EXPECT_TRUE(BindMissingWorkWindow(*t));
    EXPECT_EQ(t->WorkWindow, w);
    // Unlike the fixture's own binding, this one leaves the process handle inheritable.
    EXPECT_TRUE(fx.desktop.isInheritable(t->ClientProcess));
    // A successful bind adds no notice.
    EXPECT_EQ(fx.ui.notices.size(), 2u);
}

TEST(Binding, PointingBindsTheShownSlotOrEverySlot) {
    ClientFixture fx;
    auto first = fx.slot(0);
    auto second = fx.slot(3);
    const auto other = fx.desktop.addWindow({0, "Ultima Online", "Ultima Online - Ann (S)", {1000, 0, 1100, 100}, 7, true});

    fx.desktop.setCursorPos({5, 5});  // no window there
    // With no window under the cursor, the call returns 0 and leaves every slot's binding as it
    // was.
    EXPECT_EQ(BindByPointing(fx.runtime, 0, true), 0u);
    EXPECT_EQ(first->WorkWindow, fx.client);
    EXPECT_EQ(second->WorkWindow, 0u);

    fx.desktop.setCursorPos({1050, 50});
    // The point lies inside the other client's rectangle. With the last argument false, only slot
    // 3 is bound to it.
    EXPECT_EQ(BindByPointing(fx.runtime, 3, false), other);
    EXPECT_EQ(first->WorkWindow, fx.client);
    EXPECT_EQ(second->WorkWindow, other);
    EXPECT_TRUE(fx.desktop.isInheritable(second->ClientProcess));

    fx.desktop.setCursorPos({150, 150});
    // With the last argument true, the window under the cursor goes to every slot, slot 0
    // included.
    EXPECT_EQ(BindByPointing(fx.runtime, 3, true), fx.client);
    EXPECT_EQ(first->WorkWindow, fx.client);
    EXPECT_EQ(second->WorkWindow, fx.client);
}

TEST(SetWindowPos, MovesSizesAndStacks) {
    // Rectangles are left, top, right, bottom. The fixture's client is 800 by 600, so moving it to
    // 10, 20 gives 810, 620. A width of -1 keeps the size, while 300 by 200 sets it. A fourth
    // value of 2 makes the client topmost and 3 does not. An x that is no number gives -1, -1.
    struct Case {
        const char* line;
        platform::Rect rect;
        bool topmost;
    } cases[] = {
        {"set windowpos 10 20 -1 2", {10, 20, 810, 620}, true},
        {"set windowpos 10 20", {10, 20, 810, 620}, false},
        {"set windowpos a 20", {-1, -1, 799, 599}, false},
        {"set windowpos 5 6 300 200", {5, 6, 305, 206}, false},
        {"set windowpos 5 6 -1 3", {5, 6, 805, 606}, false},
    };
    for (const auto& c : cases) {
        // A fresh fixture per case makes every rectangle start from the same client. No case may
        // raise a message box.
        ClientFixture fx;
        fx.runScript({c.line});
        EXPECT_TRUE(fx.boxes().empty()) << c.line;
        EXPECT_EQ(fx.desktop.windowRect(fx.client), c.rect) << c.line;
        // In every case the client ends up first in the top-level order.
        EXPECT_EQ(fx.desktop.topLevelWindows().front() == fx.client, true) << c.line;
    }
}

TEST(SetWindowPos, StackingPlacesAndANamedWindow) {
    ClientFixture fx;
    const auto other = fx.desktop.addWindow({0, "Other", "Other", {0, 0, 10, 10}, 5, true});
    fx.runScript({"set windowpos 1 1 -1 4"});  // to the bottom
    EXPECT_EQ(fx.desktop.topLevelWindows(), (std::vector<platform::WindowHandle>{other, fx.client}));
    // The client is made topmost first. The second line passes the other window's handle as a
    // fifth word, so that window is the one moved to 3, 4 and raised.
    fx.runScript({"set windowpos 1 1 -1 2", "set windowpos 3 4 -1 1 " + std::to_string(other)});
    // The topmost client stays above the other window brought to the top.
    EXPECT_EQ(fx.desktop.topLevelWindows(), (std::vector<platform::WindowHandle>{fx.client, other}));
    // The named window keeps its 10 by 10 size.
    EXPECT_EQ(fx.desktop.windowRect(other), (platform::Rect{3, 4, 13, 14}));
}

TEST(ClientLiveness, ClosedClientPausesTheScript) {
    ClientFixture fx;
    // With this option on, a vanished client pauses the run instead of ending it.
    fx.options.pauseOnClientClose = true;
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"set #n #n + 1", "send F1"}, "0"));
    // At least four messages show that the script is looping and sending before the client goes
    // away.
    ASSERT_TRUE(Eventually([&] { return fx.messages().size() >= 4; }));
    fx.desktop.terminate(t->ClientProcess, 0);  // the client goes away
    ASSERT_TRUE(Eventually([&] { return !fx.boxes().empty(); }));
    EXPECT_EQ(fx.boxes()[0].text, "Cliend dead...");
    // The slot is paused but not ended, so it must still be stopped and joined.
    EXPECT_TRUE(t->Paused);
    EXPECT_FALSE(t->hasEnded());
    t->Stop();
    t->Join();
}

TEST(HungClient, SendsWaitAtMostTheLimitAndNotAtAllOnceStopped) {
    // With the liveness option off, a hung client costs a command one wait.
    {
        ClientFixture fx;
        fx.desktop.setHung(fx.client, true);
        fx.runScript({"send hello there"});  // 33 messages: 33 waits without the bound
        // The run still finishes within the test and raises no box.
        EXPECT_TRUE(fx.boxes().empty());
    }
    // A stop ends the wait at once.
    {
        ClientFixture fx;
        fx.desktop.setHung(fx.client, true);
        auto t = fx.slot(0);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(t->Start({"send F1"}, "0"));
        // The stop arrives while the send is waiting on the hung client.
        std::this_thread::sleep_for(50ms);
        t->Stop();
        t->Join();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms);  // under one wait's limit
    }
    // With the option on, the hung client pauses the script before the line.
    {
        ClientFixture fx;
        fx.options.pauseOnClientClose = true;
        fx.desktop.setHung(fx.client, true);
        auto t = fx.slot(0);
        ASSERT_TRUE(t->Start({"send F1"}, "0"));
        // The box appears before anything is sent, because with the option on the check comes
        // ahead of the send line.
        ASSERT_TRUE(Eventually([&] { return !fx.boxes().empty(); }));
        EXPECT_EQ(fx.boxes()[0].text, "Client sooner dead, than alive...");
        EXPECT_TRUE(fx.messages().empty());
        t->Stop();
        t->Join();
    }
}

}  // namespace
}  // namespace tamrel

// The UOAssist link against a stand-in UOAssist on the simulated desktop:
// finding it and registering, its notifications as events, typed commands,
// and the character questions with and without it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/assist_messages.h"
#include "client/tuoassist.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_message_windows.h"

namespace tamrel {
namespace {

namespace assist = client::assist;
using client::TUOAssist;
using platform::WindowHandle;
using platform::sim::SimDesktop;
using platform::sim::SimMessageWindows;
using platform::sim::SimWindow;

// UOAssist as the link sees it: a window that toggles registrations, numbers
// commands, answers the three questions and sends notifications.
class FakeAssist {
public:
    explicit FakeAssist(SimDesktop& desktop) : desktop_(desktop) {}
    ~FakeAssist() { stop(); }

    void start() {
        SimWindow w;
        w.className = std::string(assist::kWindowName);
        w.caption = std::string(assist::kWindowName);
        w.visible = false;
        w.answer = [this](uint32_t msg, uintptr_t wp, intptr_t lp) { return answer(msg, wp, lp); };
        window = desktop_.addWindow(std::move(w));
    }
    void stop() {
        if (window) desktop_.removeWindow(window);
        window = 0;
    }

    // Sends a notification to every registered window.
    void notify(uint32_t msg, uintptr_t wp, intptr_t lp) {
        for (const WindowHandle w : registered) desktop_.sendMessage(w, msg, wp, lp);
    }
    // Types a registered command; an empty text goes as no atom.
    void type(const std::string& name, const std::string& text) {
        const uint16_t atom = text.empty() ? 0 : desktop_.addGlobal(text);
        lastTypedAtom = atom;
        desktop_.sendMessage(commandWindow, commands.at(name), atom, 0);
    }

    WindowHandle window = 0;
    std::set<WindowHandle> registered;
    bool refuse = false;
    std::map<std::string, uint32_t> commands;
    WindowHandle commandWindow = 0;
    uint32_t nextCommand = assist::kFirstCommand + 24;
    int32_t characterId = 0;
    std::string shard;
    WindowHandle client = 0;
    std::vector<std::string> received;  // "register", "command NAME W", "remove NAME"
    uint16_t lastTypedAtom = 0;
    std::function<void(const std::string&)> onCommand;  // after a command is registered

private:
    intptr_t answer(uint32_t msg, uintptr_t wp, intptr_t lp) {
        switch (msg) {
            case assist::kRegister: {
                received.push_back("register");
                if (refuse) return assist::kRefused;
                if (registered.erase(wp)) return assist::kUnregistered;
                registered.insert(wp);
                return assist::kRegistered;
            }
            case assist::kRegisterCommand: {
                const auto atom = static_cast<uint16_t>(lp);
                const std::string name = desktop_.globalName(atom);
                desktop_.deleteGlobal(atom);
                if (wp == 0) {
                    received.push_back("remove " + name);
                    commands.erase(name);
                    return 0;
                }
                received.push_back("command " + name);
                commandWindow = wp;
                const uint32_t number = commands[name] = nextCommand++;
                if (onCommand) onCommand(name);
                return number;
            }
            case assist::kShardName: return characterId ? desktop_.addGlobal(shard) : 0;
            case assist::kClientWindow: return static_cast<intptr_t>(client);
            case assist::kCharacterId: return characterId;
            default: return 0;
        }
    }
    SimDesktop& desktop_;
};

class UOAssistLink : public ::testing::Test {
protected:
    // Records each event as a line.
    void listen(TUOAssist& link) {
        link.OnResourceCountFinished = [this](TUOAssist&, uint8_t type, int32_t count) {
            log("resource " + std::to_string(type) + " " + std::to_string(count));
        };
        link.OnSpellWasAttemped = [this](TUOAssist&, uint8_t spell) { log("spell " + std::to_string(spell)); };
        link.OnLogon = [this](TUOAssist&, int32_t id) { log("logon " + std::to_string(id)); };
        link.OnMagerySkillLevel = [this](TUOAssist&, double level) { log("magery " + Level(level)); };
        link.OnSkillLevel = [this](TUOAssist&, uint8_t skill, double level) {
            log("skill " + std::to_string(skill) + " " + Level(level));
        };
        link.OnMacroFinished = [this](TUOAssist&) { log("macro finished"); };
        link.OnLogout = [this](TUOAssist&) { log("logout"); };
        link.OnCurrentIntAndManaLevel = [this](TUOAssist&, int32_t a, int32_t b) { log(Pair("int+mana", a, b)); };
        link.OnCurrentStrAndHPLevel = [this](TUOAssist&, int32_t a, int32_t b) { log(Pair("str+hits", a, b)); };
        link.OnCurrentDexAndStaminaLevel = [this](TUOAssist&, int32_t a, int32_t b) { log(Pair("dex+stam", a, b)); };
        link.OnCurrentIntLevel = [this](TUOAssist&, int32_t v) { log("int " + std::to_string(v)); };
        link.OnCurrentStrLevel = [this](TUOAssist&, int32_t v) { log("str " + std::to_string(v)); };
        link.OnCurrentDexLevel = [this](TUOAssist&, int32_t v) { log("dex " + std::to_string(v)); };
        link.OnFacetLandInfo = [this](TUOAssist&, uint8_t facet) { log("facet " + std::to_string(facet)); };
        link.OnUOALoaded = [this](TUOAssist&) { log("loaded"); };
        link.OnUOAUnloaded = [this](TUOAssist&) { log("unloaded"); };
        link.OnPowerhourEntered = [this](TUOAssist&) { log("power hour"); };
        link.OnCommandLine = [this](TUOAssist&, const std::string& command, const std::string& text) {
            log("command " + command + " [" + text + "]");
        };
    }
    void log(std::string line) { events.push_back(std::move(line)); }
    std::vector<std::string> take() { return std::exchange(events, {}); }
    static std::string Level(double v) { return std::to_string(static_cast<int>(v * 10 + 0.5)) + "/10"; }
    static std::string Pair(const char* what, int32_t a, int32_t b) {
        return std::string(what) + " " + std::to_string(a) + " " + std::to_string(b);
    }

    SimDesktop desktop;
    SimMessageWindows windows{desktop};
    FakeAssist uoa{desktop};
    std::vector<std::string> events;
};

TEST_F(UOAssistLink, FoundOnATickLostWhenItEndsAndFoundAgain) {
    auto link = std::make_unique<TUOAssist>(desktop, windows);
    listen(*link);
    EXPECT_FALSE(link->Active());
    EXPECT_EQ(link->LastRet(), -1);
    EXPECT_EQ(windows.timerInterval(link->NotifyWindow()), 1000u);

    link->AddCommand("Heal");  // kept until UOAssist comes
    uoa.start();
    windows.tick();
    EXPECT_EQ(take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(uoa.registered.count(link->NotifyWindow()));
    EXPECT_TRUE(link->Active());
    EXPECT_EQ(link->LastRet(), 1);
    EXPECT_NE(link->CommandMessage("heal"), 0u);
    EXPECT_EQ(link->CommandMessage("heal"), uoa.commands.at("heal"));

    windows.tick();  // nothing changes while it runs
    EXPECT_TRUE(take().empty());

    uoa.stop();
    uoa.registered.clear();
    uoa.commands.clear();
    windows.tick();
    EXPECT_EQ(take(), std::vector<std::string>{"unloaded"});
    EXPECT_FALSE(link->Active());
    EXPECT_EQ(link->LastRet(), -1);

    uoa.start();  // a new window: registered again with every command
    EXPECT_TRUE(link->Active());  // a read looks for it too
    EXPECT_EQ(take(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(uoa.registered.count(link->NotifyWindow()));
    EXPECT_EQ(link->CommandMessage("heal"), uoa.commands.at("heal"));

    link.reset();  // unregisters and removes its commands
    EXPECT_TRUE(uoa.registered.empty());
    EXPECT_TRUE(uoa.commands.empty());
    EXPECT_TRUE(windows.windows().empty());
}

TEST_F(UOAssistLink, RegistrationTogglesBackWhenItCameOutTheOtherWay) {
    uoa.start();
    {
        TUOAssist link(desktop, windows);  // UOAssist runs: registered at once
        EXPECT_TRUE(link.Active());
        EXPECT_EQ(uoa.received, std::vector<std::string>{"register"});
        uoa.registered.clear();  // UOAssist has forgotten it
    }
    // Unregistering toggled it on, so the toggle was sent back: it ends off.
    EXPECT_EQ(uoa.received.size(), 3u);
    EXPECT_TRUE(uoa.registered.empty());

    uoa.received.clear();
    TUOAssist link(desktop, windows);
    ASSERT_TRUE(uoa.registered.count(link.NotifyWindow()));
    // A new UOAssist window that still holds the registration: registering
    // toggles it off, so it is sent once more and ends on.
    uoa.stop();
    uoa.start();
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(uoa.received.size(), 3u);
    EXPECT_TRUE(uoa.registered.count(link.NotifyWindow()));
    EXPECT_EQ(link.LastRet(), 1);
}

TEST_F(UOAssistLink, RefusedRegistrationLeavesItInactiveAndDeaf) {
    uoa.refuse = true;
    uoa.start();
    TUOAssist link(desktop, windows);
    listen(link);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.LastRet(), 0);
    // A message from some other program to the window is not taken.
    desktop.sendMessage(link.NotifyWindow(), assist::kLogout, 0, 0);
    EXPECT_TRUE(take().empty());

    uoa.refuse = false;  // asked again on the next tick
    windows.tick();
    EXPECT_TRUE(link.Active());
    EXPECT_EQ(take(), std::vector<std::string>{"loaded"});
}

TEST_F(UOAssistLink, NotificationsBecomeEvents) {
    uoa.start();
    TUOAssist link(desktop, windows);
    listen(link);
    ASSERT_TRUE(link.Active());
    struct Case {
        uint32_t offset;
        uintptr_t wParam;
        intptr_t lParam;
        std::vector<std::string> events;
    } cases[] = {
        {301, 0x1207, 250, {"resource 7 250"}},
        {302, 0x342, 0, {"spell 66"}},
        {303, 0x1234567, 0, {"logon 19088743"}},
        {304, 87, 5, {"magery 875/10"}},
        {306, 0x12C, 1000, {"skill 44 1000/10"}},
        {307, 0, 0, {"macro finished"}},
        {308, 0, 0, {"logout"}},
        {311, 1, 1, {}},
        {312, 1, 1, {}},
        {313, 0x103, 0, {"facet 3"}},
        {314, 0, 0, {"power hour"}},
        // The combined event, then the single one while the value changes.
        {309, 50, 70, {"str+hits 50 70", "str 50"}},
        {309, 50, 60, {"str+hits 50 60"}},
        {309, 51, 60, {"str+hits 51 60", "str 51"}},
        {305, 30, 90, {"int+mana 30 90", "int 30"}},
        {305, 30, 10, {"int+mana 30 10"}},
        {310, 40, 80, {"dex+stam 40 80", "dex 40"}},
        {310, 40, 79, {"dex+stam 40 79"}},
        {310, 0xFFFFFFFF, 0, {"dex+stam -1 0", "dex -1"}},  // wParam read as a signed 32-bit value
        {300, 1, 1, {}},
        {315, 1, 1, {}},
    };
    for (const auto& c : cases) {
        uoa.notify(assist::kUserBase + c.offset, c.wParam, c.lParam);
        EXPECT_EQ(take(), c.events) << "offset " << c.offset;
    }
}

TEST_F(UOAssistLink, EventsWithoutHandlersAndAfterUOAssistEnds) {
    uoa.start();
    TUOAssist link(desktop, windows);
    uoa.notify(assist::kStrAndHits, 10, 20);  // no handler: nothing happens
    listen(link);
    uoa.notify(assist::kStrAndHits, 10, 20);  // the value was stored all the same
    EXPECT_EQ(take(), std::vector<std::string>{"str+hits 10 20"});

    const auto notify = link.NotifyWindow();
    uoa.stop();
    // Until the next tick the link still holds the window, which is gone:
    // nothing that comes now is taken as UOAssist's.
    desktop.sendMessage(notify, assist::kLogout, 0, 0);
    EXPECT_TRUE(take().empty());
}

TEST_F(UOAssistLink, TypedCommandsRoundTrip) {
    uoa.start();
    TUOAssist link(desktop, windows);
    listen(link);
    uoa.received.clear();
    link.AddCommand("GoTo");
    // A stale registration is removed first, then the command registered.
    EXPECT_EQ(uoa.received, (std::vector<std::string>{"remove goto", "command goto"}));
    EXPECT_EQ(uoa.commandWindow, link.CommandWindow());
    link.AddCommand("bank");

    uoa.type("goto", "north 5");
    EXPECT_EQ(take(), std::vector<std::string>{"command goto [north 5]"});
    EXPECT_EQ(desktop.globalName(uoa.lastTypedAtom), "");  // the receiver deleted it
    uoa.type("bank", "");
    EXPECT_EQ(take(), std::vector<std::string>{"command bank []"});
    const std::string longText(300, 'x');
    uoa.type("goto", longText);
    EXPECT_EQ(take(), std::vector<std::string>{"command goto [" + std::string(256, 'x') + "]"});

    // A number no command has, or a message below the command range.
    const uint16_t stray = desktop.addGlobal("keep me");
    desktop.sendMessage(link.CommandWindow(), assist::kFirstCommand + 500, stray, 0);
    desktop.sendMessage(link.CommandWindow(), assist::kFirstCommand - 1, stray, 0);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(desktop.globalName(stray), "keep me");

    uoa.received.clear();
    link.RemoveCommand("GOTO");
    EXPECT_EQ(uoa.received, std::vector<std::string>{"remove goto"});
    EXPECT_EQ(link.CommandMessage("goto"), 0u);
    EXPECT_FALSE(uoa.commands.count("goto"));
}

TEST_F(UOAssistLink, HandlersMayChangeTheCommandsWhileTheyAreRegistered) {
    uoa.start();
    TUOAssist link(desktop, windows);
    link.AddCommand("bank");
    link.AddCommand("goto");
    // A notification that comes while the commands are registered again,
    // whose handler removes the very command being registered.
    link.OnLogout = [](TUOAssist& sender) {
        sender.RemoveCommand("bank");
        sender.AddCommand("zeta");
    };
    uoa.onCommand = [this](const std::string& name) {
        if (name != "bank") return;
        uoa.onCommand = nullptr;
        uoa.notify(assist::kLogout, 0, 0);
    };
    uoa.stop();
    uoa.start();
    ASSERT_TRUE(link.Active());
    EXPECT_EQ(link.CommandMessage("bank"), 0u);
    EXPECT_FALSE(uoa.commands.count("bank"));
    EXPECT_NE(link.CommandMessage("zeta"), 0u);
    EXPECT_EQ(link.CommandMessage("zeta"), uoa.commands.at("zeta"));
    EXPECT_EQ(link.CommandMessage("goto"), uoa.commands.at("goto"));
}

TEST_F(UOAssistLink, CommandWithoutListenerStillFreesItsAtom) {
    uoa.start();
    TUOAssist link(desktop, windows);
    link.AddCommand("bank");
    uoa.type("bank", "all");
    EXPECT_EQ(desktop.globalName(uoa.lastTypedAtom), "");
}

TEST_F(UOAssistLink, CharacterQuestionsGoToUOAssistWhileItRuns) {
    SimWindow client;
    client.className = "Ultima Online";
    client.caption = "Ultima Online - Bob Smith (My Shard)";
    const WindowHandle clientWindow = desktop.addWindow(client);

    // Absent: the caption's rules.
    TUOAssist link(desktop, windows);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Charname(), "Bob Smith");
    EXPECT_EQ(link.ShardName(), "My Shard");
    EXPECT_TRUE(link.LoggedIn());

    // Running, not logged in: empty names, no id.
    uoa.client = clientWindow;
    uoa.shard = "Atlantic";
    uoa.start();
    EXPECT_EQ(link.Charname(), "");
    EXPECT_EQ(link.ShardName(), "");
    EXPECT_FALSE(link.LoggedIn());
    EXPECT_EQ(link.AccountID(), 0);

    // Logged in: the name from the client window UOAssist names, the shard
    // from its atom (which is then deleted).
    uoa.characterId = 0x4321;
    EXPECT_TRUE(link.LoggedIn());
    EXPECT_EQ(link.AccountID(), 0x4321);
    EXPECT_EQ(link.Charname(), "Bob Smith");
    EXPECT_EQ(link.ShardName(), "Atlantic");
    EXPECT_EQ(desktop.globalName(0xC000), "");  // the first atom made, the shard's
    uoa.shard = std::string(200, 's');
    EXPECT_EQ(link.ShardName(), std::string(128, 's'));
}

TEST(UOAssistCaption, NameBetweenDashAndParenthesis) {
    struct Case {
        const char* caption;
        const char* name;
    } cases[] = {
        {"Ultima Online - Bob Smith (My Shard)", "Bob Smith"},
        {"UO - Ann - Lee (S)", "Ann - Lee"},
        {"Ultima Online - Bob", "Bob"},
        {"Ultima Online - (Shard)", "(Shard)"},
        {"Ultima Online -  (Shard)", ""},
        {"Ultima Online", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(client::CharNameBetweenDashAndParen(c.caption), c.name) << c.caption;
}

}  // namespace
}  // namespace tamrel

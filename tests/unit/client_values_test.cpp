// Reserved words, get, readmem/writemem and injection against a simulated
// client whose memory holds the default profile.
#include <gtest/gtest.h>

#include "client/client_memory_values.h"
#include "client/client_profile.h"
#include "client/default_profile.h"
#include "client/simulated_client.h"
#include "script_fixture.h"
#include "values/expand_params.h"
#include "values/get_command.h"

namespace tamrel {
namespace {

constexpr uint32_t kPid = 4242;

// Counts the copies from client memory.
class CountingProcesses final : public platform::Processes {
public:
    explicit CountingProcesses(platform::Processes& real) : real_(real) {}
    platform::ProcessHandle open(uint32_t pid, uint32_t access, bool inheritable) override {
        return real_.open(pid, access, inheritable);
    }
    void close(platform::RawProcess p) override { real_.close(p); }
    size_t readMemory(platform::RawProcess p, uint64_t address, void* buffer, size_t size) override {
        ++reads;
        return real_.readMemory(p, address, buffer, size);
    }
    size_t writeMemory(platform::RawProcess p, uint64_t address, const void* data, size_t size) override {
        return real_.writeMemory(p, address, data, size);
    }
    platform::IdleResult waitForInputIdle(platform::RawProcess p, uint32_t ms) override {
        return real_.waitForInputIdle(p, ms);
    }
    bool terminate(platform::RawProcess p, uint32_t exitCode) override { return real_.terminate(p, exitCode); }
    bool launch(std::string_view line, std::string_view folder) override { return real_.launch(line, folder); }
    std::atomic<int> reads{0};

private:
    platform::Processes& real_;
};

ClientProfile DefaultProfile() {
    std::string error;
    return *ParseClientProfile(DefaultClientProfileText(), error);
}

class ClientValuesTest : public ::testing::Test {
protected:
    ClientValuesTest() {
        fx.runtime.clientValues = &values;
        fx.options.clientVersion = kVersion203;
        auto t = fx.slot(0);
        t->WorkWindow = client.window();
        t->ClientProcess = process.get();
        t->RunClientProcess = process.get();
        t->RunWorkWindow = client.window();
        t->ClientVersion = kVersion203;  // as a run takes it from the options
    }
    // Runs lines in slot 0 (bound to the client) until the run ends.
    bool run(std::vector<std::string> lines) { return fx.run(lines); }
    std::string expand(const std::string& line) { return ExpandParams(*fx.slot(0), line, -1); }

    testing::ScriptFixture fx;
    SimulatedClient client{fx.desktop, DefaultProfile(), kPid, {100, 80, 740, 560}};
    platform::ProcessHandle process = fx.desktop.open(kPid, 0x438);
    CountingProcesses counting{fx.desktop.processes()};
    RecordList objects, targets;
    ClientMemoryValues values{counting, objects, targets};
};

TEST_F(ClientValuesTest, EveryWordReadsTheProfile) {
    struct Case {
        const char* words;
        const char* expected;
    } cases[] = {
        {"name gold wght armor hits mana stam", "Bob 1234 150 12 77 40 55"},
        {"str int dex", "90 45 60"},
        {"lastmsg", "You see: a rock"},
        {"coordx coordy coordz charposx charposy charposz", "1500 1600 5 1500 1600 5"},
        {"chardir lastobjectid lastobjecttype lasttargetid lasttarget", "2 0 0 22136 22136"},
        {"lasttargetx lasttargety lasttargetz lasttargetkind", "0 0 0 0"},
        {"lastliftedid lastskill lastspell laststatictype target", "0 0 0 0 0"},
        {"war hidden arun", "0 0 0"},
        {"skills [Magery] skills [25] skills [20+5] skills [Animal Lore] skills [Unknown]", "1000 1000 1000 0 -1"},
        {"hits.0", "77"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand(std::string("say ") + c.words), c.expected) << c.words;
}

TEST_F(ClientValuesTest, EachGroupIsReadOncePerExpandedLine) {
    counting.reads = 0;
    EXPECT_EQ(expand("say hits str gold name"), "77 90 1234 Bob");
    EXPECT_EQ(counting.reads, 2);  // the pointer and the status block
    counting.reads = 0;
    EXPECT_EQ(expand("say coordx coordy hits lasttargetid lasttargetid"), "1500 1600 77 22136 22136");
    EXPECT_EQ(counting.reads, 4);  // position, pointer, status block, last target
    counting.reads = 0;
    EXPECT_EQ(expand("say hits.0 hits.0"), "77 77");  // another slot's word: always afresh
    EXPECT_EQ(counting.reads, 4);
}

TEST_F(ClientValuesTest, FailedReadsGiveMinusOneAndTheOptionsDecide) {
    // MU has no status block: every status word fails.
    fx.options.clientVersion = kVersionMU;
    struct Case {
        int errorReadCP;
        bool stopped, paused;
        size_t boxes;
    } cases[] = {
        {0, false, false, 0}, {1, true, false, 0}, {2, false, true, 0}, {4, false, false, 1}, {5, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errorReadCP);
        fx.options.setIntByKey("ErrorReadCP", c.errorReadCP);
        fx.ui.boxes.clear();
        auto t = fx.slot(0);
        ASSERT_TRUE(t->Start({"set $a hits name lastmsg coordx", "set $b 1", "end_script"}, "0"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!t->hasEnded() && !t->Paused && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(t->Paused.load(), c.paused);
        t->Stop();
        t->Join();
        const auto boxes = fx.boxes();
        ASSERT_EQ(boxes.size(), c.boxes);  // one warning for the whole line
        if (c.boxes) {
            EXPECT_EQ(boxes[0].caption, "Tamrel Error Message");
            EXPECT_EQ(boxes[0].text, "Error reading char parameters");
        }
        if (!c.paused) {
            EXPECT_EQ(fx.str("b"), c.stopped ? "missing" : "1");
        }
        if (!c.stopped && !c.paused) {
            EXPECT_EQ(fx.str("a"), "-1 -1 error -1");
        }
    }
}

TEST_F(ClientValuesTest, SetWritesIntoTheClientAndRecordsNameIdentifiers) {
    objects.fill({"1,5,", "0000ABCD,77,", "door,chest,"}, false);
    ASSERT_TRUE(run({"set lastobject 5", "set #a lastobjectid", "set lastobjectid 1", "set #b lastobject",
                     "set lastobject 551", "set #c lastobject", "set lasttargetx -7", "set #x lasttargetx",
                     "set war 9", "set #w war", "set arun 3", "set #r arun", "set target 1", "set #t target",
                     "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(fx.num("a"), "77");
    EXPECT_EQ(fx.num("b"), "43981");
    EXPECT_EQ(fx.num("c"), "551");
    EXPECT_EQ(fx.num("x"), "-7");
    EXPECT_EQ(fx.num("w"), "1");
    EXPECT_EQ(fx.num("r"), "1");
    EXPECT_EQ(fx.num("t"), "1");
}

TEST_F(ClientValuesTest, AMissingRecordEndsTheRun) {
    objects.fill({"1,5,", "10,20,", ",,"}, false);
    // "05" looks for the number text "0x05"; row 1 is in the other list.
    for (auto [line, number] : {std::pair{"set lastobject 0", "0"}, std::pair{"set lastobject 05", "0x05"},
                                std::pair{"set lasttarget 1", "1"}}) {
        fx.ui.boxes.clear();
        ASSERT_TRUE(run({line, "set #after 1"})) << line;
        const auto boxes = fx.boxes();
        ASSERT_EQ(boxes.size(), 1u) << line;
        EXPECT_EQ(boxes[0].text, "Record with define number (" + std::string(number) + ") not found");
        EXPECT_EQ(fx.num("after"), "missing") << line;
    }
}

TEST_F(ClientValuesTest, ReadMemAndWriteMem) {
    ASSERT_TRUE(run({"writemem 258 0x01000F00 d", "readmem #d 0x01000F00 d", "readmem #w 01000F00 wd",
                     "readmem #b 0x01000F01 b", "writemem hello 0x01000F10 s", "readmem $s 0x01000F10 s 255",
                     "readmem $c 0x01000F11 c", "readmem #none 0 d", "readmem #bad 0x01000F00 q", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(fx.num("d"), "258");
    EXPECT_EQ(fx.num("w"), "258");
    EXPECT_EQ(fx.num("b"), "1");
    EXPECT_EQ(fx.str("s"), "hello");
    EXPECT_EQ(fx.str("c"), "h");
    EXPECT_EQ(fx.num("none"), "-1");
    EXPECT_EQ(fx.num("bad"), "-1");
    // A variable word without # or $ stops the script.
    ASSERT_TRUE(run({"set #a 1", "readmem v 1000 d", "set #after 1"}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(1): Can't define variable name");
}

TEST(GetText, FirstNumberAndWords) {
    struct NumberCase {
        const char* text;
        int32_t value;
        int position;
    } numbers[] = {
        {"you have 25 gold", 25, 3}, {"none", -1, 1}, {"", -1, 0}, {"(12,5)", 12, 1},
        {"x ff", 255, 2}, {"0x10 7", 16, 1}, {"add 1", 0xADD, 1}, {"-4 to go", -4, 1},
    };
    for (const auto& c : numbers) {
        const NumberInText n = FirstNumber(c.text);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.position, c.position) << c.text;
    }
    EXPECT_EQ(WordsOf("a b c", 2), "b");
    EXPECT_EQ(WordsOf("a b c", -1), "b c");
    EXPECT_EQ(WordsOf("a b c", 0), "");
    EXPECT_EQ(WordsOf("a b c", 4), "");
    EXPECT_EQ(WordsOf("a b c", -5), "");
    EXPECT_EQ(WordsOf("f(x).y [z]", 2), "x");
    EXPECT_EQ(WordsOf("a.b c", 1), "a.b");  // "." is kept
}

TEST_F(ClientValuesTest, GetCommand) {
    fx.desktop.setCursorPos({150, 120});
    ClientProfile painted = DefaultProfile();
    painted.points.push_back({10, 20, 255});
    SimulatedClient second(fx.desktop, painted, kPid + 1, {600, 600, 700, 700});
    ASSERT_TRUE(fx.desktop.writeString("Software\\EasyUO", "n5", "shared"));
    ASSERT_TRUE(run({"set $s you have 25 gold", "get number #n #p $s", "get word $w 2 $s", "get mouse_pos #mx #my",
                     "get mouse_pos #ax #ay abs", "get color #bg 1 1", "get color #red 610 620 abs",
                     "set #k 5", "get easyuo*n#k $e", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(fx.num("n"), "25");
    EXPECT_EQ(fx.num("p"), "3");
    EXPECT_EQ(fx.str("w"), "have");
    EXPECT_EQ(fx.num("mx"), "50");
    EXPECT_EQ(fx.num("my"), "40");
    EXPECT_EQ(fx.num("ax"), "150");
    EXPECT_EQ(fx.num("bg"), "8421504");
    EXPECT_EQ(fx.num("red"), "255");
    EXPECT_EQ(fx.str("e"), "shared");

    // A point off the screen answers as Windows' GetPixel does: CLR_INVALID
    // (4294967295, -1 in a numeric variable), which no colour equals; the
    // screen's last pixel still reads.
    fx.desktop.setPixel({1279, 1023}, 42);
    ASSERT_TRUE(run({"get color #off -1 5 abs", "get color #far 1280 5 abs", "get color #edge 1279 1023 abs",
                     "if 1280 5 0 abs", "set #black 1", "end_if", "end_script"}));
    EXPECT_EQ(fx.num("off"), "-1");
    EXPECT_EQ(fx.num("far"), "-1");
    EXPECT_EQ(fx.num("edge"), "42");
    EXPECT_EQ(fx.num("black"), "missing");  // an unreadable point is not black

    for (auto [line, text] : {std::pair{"get nothing #a", "(0): Can't define operation"},
                              std::pair{"get number n #p 1", "(0): Can't define variable name"}}) {
        fx.ui.boxes.clear();
        ASSERT_TRUE(run({line, "set #after 1"}));
        ASSERT_EQ(fx.boxes().size(), 1u) << line;
        EXPECT_EQ(fx.boxes()[0].text, text);
    }
}

TEST_F(ClientValuesTest, InjectionSendsTheCommandInAnAtom) {
    ASSERT_TRUE(run({"set #n 3", "injection arm #n", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(client.injectionCommands(), std::vector<std::string>{"arm 3"});
}

TEST_F(ClientValuesTest, InjectionMissingPausesTheScript) {
    platform::sim::SimWindow plain;
    plain.className = "Ultima Online";
    auto t = fx.slot(0);
    t->WorkWindow = fx.desktop.addWindow(plain);  // answers nothing
    ASSERT_TRUE(t->Start({"injection arm", "set #after 1", "end_script"}, "0"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The slot pauses, then shows its message.
    while ((!t->Paused || fx.boxes().empty()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(t->Paused);
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "Injection v309.05+ not found");
    t->Unpause("0");  // goes on with the next line
    ASSERT_TRUE(fx.waitEnd(0));
    EXPECT_EQ(fx.num("after"), "1");
}

TEST_F(ClientValuesTest, AHungClientDoesNotHangTheScript) {
    fx.desktop.setHung(client.window(), true);
    auto t = fx.slot(0);
    ASSERT_TRUE(t->Start({"injection arm", "end_script"}, "0"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(t->hasEnded());  // waiting for the answer
    t->Stop();
    ASSERT_TRUE(fx.waitEnd(0, 2000));  // a stop ends the wait before the client would have been given up
    EXPECT_TRUE(fx.boxes().empty());
}

}  // namespace
}  // namespace tamrel

// send, say and sendex against the simulated client: the messages and key
// events it receives, in order, with their parameters.
#include <gtest/gtest.h>

#include "client/key_names.h"
#include "client_fixture.h"

namespace tamrel {
namespace {

using testing::ClientFixture;
using testing::K;
using testing::Received;
using namespace std::chrono_literals;

// The Windows key-down, key-up and character message numbers that the simulated client records for
// send and say.
constexpr uint32_t kDown = 0x100, kUp = 0x101, kChar = 0x102;

Received Msg(uint32_t msg, uint64_t w, int64_t l) { return {K::Send, msg, w, l}; }
// Key down, character (0 for none) and key up of one key by message.
std::vector<Received> Press(uint8_t vk, uint32_t scan, uint8_t c) {
    // lParam follows the Windows keyboard-message layout: repeat count 1 in the low word and the
    // scan code from bit 16. F1 (scan 0x3B) gives 0x003B0001.
    std::vector<Received> out{Msg(kDown, vk, scan * 0x10000 + 1)};
    // Character and key-up messages also set bits 30 and 31, hence the 0xC0000001 part. The key-up
    // for F1 carries 0xC03B0001.
    if (c) out.push_back(Msg(kChar, c, scan * 0x10000 + 0xC0000001));
    out.push_back(Msg(kUp, vk, scan * 0x10000 + 0xC0000001));
    return out;
}
std::vector<Received> Join(std::initializer_list<std::vector<Received>> parts) {
    std::vector<Received> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(KeyNames, NinetySevenNamesLookedUpWithoutCase) {
    // Lookups ignore case and give nothing for F13, an empty name, or any word outside the table.
    EXPECT_EQ(client::KeyNames.size(), 97u);
    struct Case {
        const char* name;
        std::optional<uint8_t> vk;
    } cases[] = {{"F1", 0x70}, {"f12", 0x7B}, {"ENTER", 0x0D}, {"enter", 0x0D}, {"pagedown", 0x22},
                 {"z", 0x5A},  {"0", 0x30},   {"NUM_decimal", 0x6E}, {"'", 0xDE}, {"]", 0xDD},
                 {"F13", std::nullopt}, {"", std::nullopt}, {"hello", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(client::FindKeyName(c.name), c.vk) << c.name;
}

TEST(SendCommand, MessageSequences) {
    struct Case {
        const char* line;
        std::vector<Received> expected;
    } cases[] = {
        {"send F1 500", Press(0x70, 0x3B, 0)},
        {"send F1 F2 F3", Join({Press(0x70, 0x3B, 0), Press(0x71, 0x3C, 0), Press(0x72, 0x3D, 0)})},
        {"send F1 F2", Join({Press(0x70, 0x3B, 0), Press(0x71, 0x3C, 0)})},
        {"send enter", Press(0x0D, 0x1C, '\r')},
        {"send ENTER", Press(0x0D, 0x1C, '\r')},
        // A named letter key sends its character as the layout gives it.
        {"send a", Press(0x41, 0x1E, 'A')},
        // Typed text: lower-case characters.
        {"send hi", Join({Press(0x48, 0x23, 'h'), Press(0x49, 0x17, 'i')})},
        {"send F1 hi there", Join({Press(0x70, 0x3B, 0), Press(0x48, 0x23, 'h'), Press(0x49, 0x17, 'i'),
                                   Press(0x20, 0x39, ' '), Press(0x54, 0x14, 't'), Press(0x48, 0x23, 'h'),
                                   Press(0x45, 0x12, 'e'), Press(0x52, 0x13, 'r'), Press(0x45, 0x12, 'e')})},
        {"send F1 hi", Join({Press(0x70, 0x3B, 0), Press(0x48, 0x23, 'h'), Press(0x49, 0x17, 'i')})},
        {"send", {}},
    };
    for (const auto& c : cases) {
        ClientFixture fx;
        // A fresh fixture per case, so the messages of one line never mix into the next case's
        // expected sequence.
        fx.runScript({c.line});
        // "send F1 500" yields the same messages as a bare F1 press, because a number after a key
        // is taken as a wait, not as text.
        EXPECT_EQ(fx.messages(), c.expected) << c.line;
    }
}

TEST(SendCommand, KeyAndNumberWaitsThatLong) {
    ClientFixture fx;
    // The timer is read into numeric variables on both sides of the second send, so their
    // difference spans its 300 wait.
    fx.runScript({"send F1 0", "set #before timer", "send F1 300", "set #after timer"});
    // The check bounds the wait only from below; a busy machine may take longer.
    EXPECT_GE(std::stoi(fx.num("after")) - std::stoi(fx.num("before")), 300);
}

TEST(SayCommand, OneCharacterPerByteAndEnter) {
    ClientFixture fx;
    fx.runScript({"say hi A!"});
    // say produces only character messages. Each lParam is 0xC0000001 plus the scan code of the
    // character's key, and the closing carriage return carries lParam 0.
    EXPECT_EQ(fx.messages(), (std::vector<Received>{
                                 Msg(kChar, 'h', 0xC0230001), Msg(kChar, 'i', 0xC0170001),
                                 Msg(kChar, ' ', 0xC0390001), Msg(kChar, 'A', 0xC01E0001),
                                 Msg(kChar, '!', 0xC0490001),  // code 0x21 taken as its key: Page Up
                                 Msg(kChar, 13, 0)}));
}

TEST(TypingLayout, RussianStaysOtherwiseEndsInUsEnglish) {
    struct Case {
        const char* active;
        const char* line;
        std::vector<uint32_t> switches;
    } cases[] = {
        {"00000409", "send hi", {0x419, 0x409}},
        {"00000407", "say hi", {0x419, 0x409}},
        {"00000419", "send hi", {}},
        {"00000419", "say hi", {}},
        {"00000409", "send F1", {}},  // keys alone switch nothing
    };
    for (const auto& c : cases) {
        ClientFixture fx;
        // The layout active before the script is set per case; 0x419 and 0x409 are the Russian and
        // US English layout identifiers.
        fx.desktop.setKeyboardLayout(c.active);
        fx.runScript({c.line});
        std::vector<uint32_t> switches;
        // Only layout-switch events are collected, and their msg field holds the layout switched
        // to.
        for (const auto& r : fx.received({K::Layout})) switches.push_back(r.msg);
        EXPECT_EQ(switches, c.switches) << c.active << " " << c.line;
    }
}

// 2 is the key-up flag of a keyboard input event; key-down events carry 0.
Received KeyEvent(uint8_t vk, uint32_t scan, bool up) { return {K::Key, vk, scan, up ? 2 : 0}; }

TEST(SendExCommand, KeyEventsWithModifiers) {
    struct Case {
        const char* line;
        std::vector<Received> expected;
    } cases[] = {
        {"sendex ^{F4}", {KeyEvent(0x11, 0x1D, false), KeyEvent(0x73, 0x3E, false), KeyEvent(0x73, 0x3E, true),
                          KeyEvent(0x11, 0x1D, true)}},
        {"sendex ~a", {KeyEvent(0x10, 0x2A, false), KeyEvent(0x41, 0x1E, false), KeyEvent(0x41, 0x1E, true),
                       KeyEvent(0x10, 0x2A, true)}},
        // A capital needs Shift of its own: pressed around the key.
        {"sendex B", {KeyEvent(0x10, 0x2A, false), KeyEvent(0x42, 0x30, false), KeyEvent(0x42, 0x30, true),
                      KeyEvent(0x10, 0x2A, true)}},
        {"sendex @x", {KeyEvent(0x12, 0x38, false), KeyEvent(0x58, 0x2D, false), KeyEvent(0x58, 0x2D, true),
                       KeyEvent(0x12, 0x38, true)}},
        {"sendex {Nokey}x", {}},
        // A modifier no key follows is let go at the end.
        {"sendex a@", {KeyEvent(0x41, 0x1E, false), KeyEvent(0x41, 0x1E, true), KeyEvent(0x12, 0x38, false),
                       KeyEvent(0x12, 0x38, true)}},
    };
    for (const auto& c : cases) {
        ClientFixture fx;
        fx.runScript({c.line});
        // Key events only, in order. As the cases show, '^' is Ctrl, '~' Shift and '@' Alt, each
        // pressed before its key and released after it.
        EXPECT_EQ(fx.received({K::Key}), c.expected) << c.line;
        // No case raises an error box, not even the unknown {Nokey}, which makes the whole line
        // send nothing.
        EXPECT_TRUE(fx.boxes().empty()) << c.line;
        const auto fronts = fx.received({K::Foreground});
        // At least one foreground request is recorded for every line, even the one that sends no
        // key.
        ASSERT_FALSE(fronts.empty()) << c.line;
    }
}

TEST(SendExCommand, NothingToSendIsAnError) {
    ClientFixture fx;
    fx.runScript({"sendex"});
    // A bare sendex is the one case that raises an error box.
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(0): Error, check the script!Nothing to send");
}

TEST(SendExCommand, StopEndsTheSendingAfterTheCurrentKey) {
    ClientFixture fx;
    auto t = fx.slot(0);
    // Run on a slot thread so the test can stop it mid-line; sixteen letters would give 32 key
    // events if nothing stopped them.
    ASSERT_TRUE(t->Start({"sendex abcdefghijklmnop"}, "0"));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // Waits up to 5 s of real time for the first key event, so Stop arrives while the line is
    // under way.
    while (fx.received({K::Key}).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // Joining after Stop means no more key events can arrive while they are counted.
    t->Stop();
    t->Join();
    const size_t keys = fx.received({K::Key}).size();
    // The count is of events: at least one key's down and up, at most two keys' worth.
    EXPECT_GE(keys, 2u);
    EXPECT_LE(keys, 4u);  // the key under way, perhaps the next: not the sixteen
}

}  // namespace
}  // namespace tamrel

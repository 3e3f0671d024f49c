// The clicker: interval and count texts, the messages of each action on the
// simulated desktop, and the channel's start and ticks.
#include <gtest/gtest.h>

#include "client/client_messages.h"
#include "client/mouse.h"
#include "platform/sim/sim_desktop.h"
#include "shell/clicker.h"

namespace tamrel {
namespace {

using platform::sim::SimEvent;
using Kind = SimEvent::Kind;

// Draws the largest value, so a test sees the top of each range.
const RandomDraw kHighest = [](int32_t upTo) { return upTo > 0 ? upTo : 1; };
const RandomDraw kLowest = [](int32_t) { return 1; };

TEST(ClickerTexts, IntervalsAsTheTextGivesThem) {
    struct Case {
        const char* text;
        int32_t lowest, highest;
    };
    const Case cases[] = {
        {"250", 250, 250},     {"0", 0, 0},
        {"1000-500", 1001, 1500}, {"1000 1000", 1001, 2000},
        {"1000x", 1001, 1001}, {"1000 - 20", 1001, 1020},
        {"x", -1, -1},         {"-1", -1, -1},
        {"", -1, -1},          {"1000-50x", -1, -1},  // B with trailing letters
        {"-5", -1, -1},        {"99999999999", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInterval(c.text, kLowest), c.lowest);
        EXPECT_EQ(ParseInterval(c.text, kHighest), c.highest);
    }
    // B is the upper end of the draw.
    int32_t asked = -2;
    ParseInterval("1000-500", [&](int32_t upTo) { asked = upTo; return 7; });
    EXPECT_EQ(asked, 500);
}

TEST(ClickerTexts, CountsWithoutANumberRunWithoutEnd) {
    EXPECT_EQ(ParseCount("abc"), -1);
    EXPECT_EQ(ParseCount("0"), 0);
    EXPECT_EQ(ParseCount("3"), 3);
    EXPECT_EQ(ParseCount("-5"), -5);
    EXPECT_EQ(ParseCount(""), -1);
}

class ClickerTest : public ::testing::Test {
protected:
    struct Message {
        Kind kind;
        uint32_t msg;
        uintptr_t wParam;
        intptr_t lParam;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> received(platform::WindowHandle w) const {
        std::vector<Message> out;
        for (const SimEvent& e : desktop.events())
            if (e.window == w && (e.kind == Kind::Send || e.kind == Kind::Post))
                out.push_back({e.kind, e.msg, e.wParam, e.lParam});
        return out;
    }
    platform::sim::SimDesktop desktop;
    platform::WindowHandle client = desktop.addWindow({0, "Ultima Online", "UO", {0, 0, 800, 600}, 5, true});
};

TEST_F(ClickerTest, KeyActionSendsDownCharacterUpAndTheBackspace) {
    using namespace client;
    const uint32_t a = 0x1E;  // scan code of A
    SendClickerKey(desktop.windows(), desktop.input(), client, 0x41, true);
    EXPECT_EQ(received(client), (std::vector<Message>{
                                    {Kind::Send, kKeyDownMessage, 0x41, 0x1E0001},
                                    {Kind::Send, kCharMessage, 'A',  // as the system maps the key
                                     static_cast<intptr_t>(a * 65536u + 0xC0000001u)},
                                    {Kind::Send, kKeyUpMessage, 0x41, static_cast<intptr_t>(a * 65536u + 0xC0000001u)},
                                    {Kind::Send, kCharMessage, 8, static_cast<intptr_t>(a * 65536u + 0xC0000001u)},
                                }));
}

TEST_F(ClickerTest, AKeyWithoutACharacterSendsNoBackspace) {
    using namespace client;
    SendClickerKey(desktop.windows(), desktop.input(), client, 0x70, true);  // F1
    EXPECT_EQ(received(client), (std::vector<Message>{
                                    {Kind::Send, kKeyDownMessage, 0x70, 0x3B0001},
                                    {Kind::Send, kKeyUpMessage, 0x70, static_cast<intptr_t>(0x3Bu * 65536u + 0xC0000001u)},
                                }));
}

TEST_F(ClickerTest, EachClickTypeSendsItsMessages) {
    using namespace client;
    const intptr_t at = 0x00C80064;  // (100, 200)
    const uintptr_t w = client;
    auto sc = [](uint32_t m) { return SetCursorLParam(m); };
    const Message leftFive[] = {{Kind::Post, kSetCursorMessage, w, sc(kMouseMoveMessage)},
                                {Kind::Post, kMouseMoveMessage, 0, at},
                                {Kind::Post, kSetCursorMessage, w, sc(kLeftDownMessage)},
                                {Kind::Post, kLeftDownMessage, 1, at},
                                {Kind::Post, kLeftUpMessage, 0, at}};
    const Message rightSix[] = {{Kind::Send, kSetCursorMessage, w, sc(kMouseMoveMessage)},
                                {Kind::Send, kMouseMoveMessage, 0, at},
                                {Kind::Send, kSetCursorMessage, w, sc(kRightDownMessage)},
                                {Kind::Send, kRightDownMessage, 2, at},
                                {Kind::Send, kSetCursorMessage, w, sc(kRightUpMessage)},
                                {Kind::Send, kRightUpMessage, 0, at}};
    std::vector<Message> doubleLeft(std::begin(leftFive), std::end(leftFive));
    doubleLeft.insert(doubleLeft.end(), std::begin(leftFive), std::end(leftFive));
    std::vector<Message> doubleRight(std::begin(rightSix), std::end(rightSix));
    doubleRight.insert(doubleRight.end(), std::begin(rightSix), std::end(rightSix));
    std::vector<Message> left(std::begin(leftFive), std::end(leftFive));
    for (auto& m : left) m.kind = Kind::Send;
    const std::vector<Message> right = {{Kind::Send, kSetCursorMessage, w, sc(kMouseMoveMessage)},
                                        {Kind::Send, kMouseMoveMessage, 0, at},
                                        {Kind::Send, kSetCursorMessage, w, sc(kRightDownMessage)},
                                        {Kind::Send, kRightDownMessage, 2, at},
                                        {Kind::Send, kSetCursorMessage, w, sc(kMouseMoveMessage)},
                                        {Kind::Send, kMouseMoveMessage, 2, at},
                                        {Kind::Send, kSetCursorMessage, w, sc(kRightUpMessage)},
                                        {Kind::Send, kRightUpMessage, 0, at}};
    const std::pair<ClickType, std::vector<Message>> cases[] = {
        {ClickType::DoubleLeft, doubleLeft}, {ClickType::DoubleRight, doubleRight},
        {ClickType::Left, left}, {ClickType::Right, right}};
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        platform::sim::SimDesktop fresh;
        const auto c = fresh.addWindow({0, "Ultima Online", "UO", {0, 0, 800, 600}, 5, true});
        ASSERT_EQ(c, client);  // the same handle on a fresh desktop
        SendClickerMouse(fresh.windows(), c, type, 0x00C80064);
        std::vector<Message> got;
        for (const SimEvent& e : fresh.events())
            if (e.kind == Kind::Send || e.kind == Kind::Post) got.push_back({e.kind, e.msg, e.wParam, e.lParam});
        EXPECT_EQ(got, expected);
    }
}

TEST_F(ClickerTest, ACountOfThreeActsThreeTimesThenFinishes) {
    Clicker clicker(desktop, kLowest);
    platform::WindowHandle last = 0;
    const ClickerSettings f1{0, "250", "3", false};  // F1 is the first key name
    const auto start = clicker.start(1, f1, last);
    ASSERT_EQ(start.refusal, Clicker::Refusal::None);
    EXPECT_EQ(start.interval, 250);
    EXPECT_EQ(last, client);  // searched and kept
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clicker.tick(1, f1, last).result, Clicker::TickResult::Acted);
    EXPECT_EQ(clicker.tick(1, f1, last).result, Clicker::TickResult::Finished);
    EXPECT_EQ(received(client).size(), 6u);  // three downs and ups
    // A count of 0 performs none; one that is no number goes on.
    clicker.start(2, {0, "250", "0", false}, last);
    EXPECT_EQ(clicker.tick(2, {0, "250", "0", false}, last).result, Clicker::TickResult::Finished);
    clicker.start(3, {0, "250", "abc", false}, last);
    for (int i = 0; i < 5; ++i) clicker.tick(3, {0, "250", "abc", false}, last);
    EXPECT_EQ(clicker.remaining(3), -1);
    // The interval is read again at each tick; a bad one skips the tick.
    EXPECT_EQ(clicker.tick(3, {0, "100-50", "abc", false}, last).nextInterval, 101);
    EXPECT_EQ(clicker.tick(3, {0, "x", "abc", false}, last).result, Clicker::TickResult::BadInterval);
}

// Each action is due one interval after the previous was due: a timer that
// comes late shortens the next wait, so the mean gap stays the interval.
TEST_F(ClickerTest, ActionsKeepTheirScheduleWhenTheTimerComesLate) {
    Clicker clicker(desktop, kLowest);
    platform::WindowHandle last = 0;
    const ClickerSettings f1{0, "100", "abc", false};
    ASSERT_EQ(clicker.start(1, f1, last).interval, 100);
    const uint32_t started = desktop.tickCount();
    const int lateness[] = {10, 15, 0, 30, 9};
    uint32_t due = started + 100;
    for (int late : lateness) {
        desktop.advance(due + static_cast<uint32_t>(late) - desktop.tickCount());
        const auto out = clicker.tick(1, f1, last);
        ASSERT_EQ(out.result, Clicker::TickResult::Acted);
        EXPECT_EQ(out.nextInterval, 100);
        due += 100;
        // The wait is reckoned from the moment of the tick; the real clock
        // may have moved a few milliseconds since.
        const int32_t expected = static_cast<int32_t>(due - desktop.tickCount());
        EXPECT_LE(out.wait, expected + 5);
        EXPECT_GE(out.wait, expected - 5);
        EXPECT_LE(out.wait, 100);
    }
    // A timer held back past a whole interval starts the schedule afresh
    // instead of making up the missed actions at once.
    desktop.advance(due + 450 - desktop.tickCount());
    const auto out = clicker.tick(1, f1, last);
    EXPECT_GE(out.wait, 95);
    EXPECT_LE(out.wait, 100);
    // A bad interval keeps the channel at its last one.
    EXPECT_EQ(clicker.tick(1, {0, "x", "abc", false}, last).nextInterval, 100);
}

TEST_F(ClickerTest, StartRefusesWithTheRightMessage) {
    Messages messages{1000};
    Clicker clicker(desktop, kLowest);
    platform::WindowHandle last = 0;
    EXPECT_EQ(clicker.start(0, {-1, "100", "1", false}, last).refusal, Clicker::Refusal::NoClickType);
    EXPECT_EQ(clicker.start(1, {-1, "100", "1", false}, last).refusal, Clicker::Refusal::NoKey);
    EXPECT_EQ(clicker.start(1, {0, "x", "1", false}, last).refusal, Clicker::Refusal::BadInterval);
    EXPECT_EQ(ClickerRefusalText(messages, 0, Clicker::Refusal::NoClickType), "Select click type");
    EXPECT_EQ(ClickerRefusalText(messages, 1, Clicker::Refusal::NoKey), "Set key");
    EXPECT_EQ(ClickerRefusalText(messages, 1, Clicker::Refusal::BadInterval), "Set correct interval (in milliseconds)");
    desktop.removeWindow(client);
    platform::WindowHandle none = 0;
    Clicker alone(desktop, kLowest);
    EXPECT_EQ(alone.start(4, {0, "100", "1", false}, none).refusal, Clicker::Refusal::NoWindow);
    const std::string text = ClickerRefusalText(messages, 4, Clicker::Refusal::NoWindow);
    EXPECT_EQ(text, "Can't find work window, try to point it manually.\nSet mouse pointer under window and press "
                    "\"Ctrl+B\"");
    EXPECT_EQ(ClickerRefusalText(messages, 1, Clicker::Refusal::NoWindow).substr(text.size() - 8), "\"Ctrl+A\"");
}

TEST_F(ClickerTest, ChannelsFourAndFiveActOnTheSecondWindow) {
    const auto second = desktop.addWindow({0, "Other", "Other", {0, 0, 100, 100}, 6, true});
    Clicker clicker(desktop, kLowest);
    clicker.setSecondWindow(second);
    platform::WindowHandle last = client;
    const ClickerSettings key{0, "10", "1", false};
    ASSERT_EQ(clicker.start(4, key, last).refusal, Clicker::Refusal::None);
    clicker.tick(4, key, last);
    EXPECT_EQ(received(second).size(), 2u);
    EXPECT_TRUE(received(client).empty());
}

}  // namespace
}  // namespace tamrel

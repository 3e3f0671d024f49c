// The mouse commands against the simulated client: message sequences,
// system-wide buttons, the cursor, drag and the button hold.
#include <gtest/gtest.h>

#include "client/mouse.h"
#include "client_fixture.h"

namespace tamrel {
namespace {

using testing::ClientFixture;
using testing::K;
using testing::Received;
using namespace std::chrono_literals;

// Message numbers used in the expected sequences. The set-cursor message carries 1 in the low word
// of its lParam and the button message number in the high word, as cursor() builds it.
constexpr uint32_t kSetCursor = 0x20, kMove = 0x200, kLDown = 0x201, kLUp = 0x202, kRDown = 0x204, kRUp = 0x205;
constexpr uint32_t kChar = 0x102;

// Builds the expected message lists for one window and one packed position. Each move or button
// message follows a set-cursor message that names it. wParam is 1 while the left button is held, 2
// while the right is held, and 0 on release.
class Sequences {
public:
    Sequences(uint64_t window, uint32_t position) : w_(window), p_(position) {}
    Received cursor(uint32_t m) const { return {K::Send, kSetCursor, w_, static_cast<int64_t>(1 | (m << 16))}; }
    Received msg(uint32_t m, uint64_t wParam) const { return {K::Send, m, wParam, p_}; }
    std::vector<Received> left() const {
        return {cursor(kMove), msg(kMove, 0), cursor(kLDown), msg(kLDown, 1), msg(kLUp, 0)};
    }
    // A single right click adds a move with the right button held between press and release. The
    // clicks of double_right leave it out.
    std::vector<Received> right() const {
        return {cursor(kMove), msg(kMove, 0), cursor(kRDown), msg(kRDown, 2),
                cursor(kMove), msg(kMove, 2), cursor(kRUp),   msg(kRUp, 0)};
    }
    std::vector<Received> rightOfDouble() const {
        return {cursor(kMove), msg(kMove, 0), cursor(kRDown), msg(kRDown, 2), cursor(kRUp), msg(kRUp, 0)};
    }

private:
    uint64_t w_;
    int64_t p_;
};

// The fold expression appends each part in argument order.
template <class... V>
std::vector<Received> Join(const V&... parts) {
    std::vector<Received> out;
    (out.insert(out.end(), parts.begin(), parts.end()), ...);
    return out;
}

// x goes in the low 16 bits and y in the high 16, so (100, 200) gives 0x00C80064 and -1 becomes
// 0xFFFF. PointOfWord reads each half back as signed.
TEST(PositionWord, XLowYHighReadBackSigned) {
    EXPECT_EQ(client::PositionWord(100, 200), 0x00C80064u);
    EXPECT_EQ(client::PositionWord(-1, 2), 0x0002FFFFu);
    EXPECT_EQ(client::PointOfWord(0xFFFEFFFFu), (platform::Point{-1, -2}));
}

// Commands without the k prefix only send messages to the client window and never touch the cursor
// or the system-wide buttons. The down and up forms each send a single message with wParam 0.
TEST(MouseCommands, MessageSequencesLeaveTheCursorAlone) {
    ClientFixture probe;
    const Sequences s(probe.client, client::PositionWord(100, 200));
    struct Case {
        const char* line;
        std::vector<Received> expected;
    } cases[] = {
        {"left 100 200", s.left()},
        {"right 100 200", s.right()},
        {"double_left 100 200", Join(s.left(), s.left())},
        {"double_right 100 200", Join(s.rightOfDouble(), s.rightOfDouble())},
        {"left_down 100 200", {s.msg(kLDown, 0)}},
        {"left_up 100 200", {s.msg(kLUp, 0)}},
        {"right_down 100 200", {s.msg(kRDown, 0)}},
        {"right_up 100 200", {s.msg(kRUp, 0)}},
    };
    for (const auto& c : cases) {
        ClientFixture fx;
        fx.runScript({c.line});
        EXPECT_EQ(fx.messages(), c.expected) << c.line;
        EXPECT_TRUE(fx.received({K::Cursor, K::Mouse}).empty()) << c.line;
    }
}

// The k commands raise system-wide button events instead and send no window messages. Left down
// and up are flags 2 and 4, right down and up are 8 and 16.
TEST(MouseCommands, KCommandsPressWhereTheCursorIs) {
    auto button = [](uint32_t flags) { return Received{K::Mouse, flags, 0, 0}; };
    struct Case {
        const char* line;
        std::vector<uint32_t> flags;
    } cases[] = {
        {"kleft 10 10", {2, 4}},
        {"kright 10 10", {8, 16}},
        {"double_kleft 10 10", {2, 4, 2, 4}},
        {"double_kright 10 10", {8, 16, 8, 16}},
        {"kleft_down 1 1", {2}}, {"kleft_up 1 1", {4}}, {"kright_down 1 1", {8}}, {"kright_up 1 1", {16}},
    };
    for (const auto& c : cases) {
        ClientFixture fx;
        fx.runScript({c.line});
        std::vector<Received> expected;
        for (uint32_t f : c.flags) expected.push_back(button(f));
        EXPECT_EQ(fx.received({K::Mouse, K::Cursor}), expected) << c.line;
        EXPECT_TRUE(fx.messages().empty()) << c.line;
    }
}

// With abs (in any case) the coordinates are screen points. The cursor is moved there, and
// messages go to the window lying at that point, relative to it: 150,130 on a window at 140,120
// gives 10,10. The kleft makes no messages, so all five messages come from the first left.
TEST(MouseCommands, AbsoluteClickGoesToTheWindowAtThePoint) {
    ClientFixture fx;
    // Another window lies over the client at the point.
    const auto other = fx.desktop.addWindow({0, "Other", "Notes", {140, 120, 300, 300}, 77, true});
    fx.runScript({"left 150 130 abs", "kleft 500 400 ABS"});
    EXPECT_EQ(fx.received({K::Cursor}), (std::vector<Received>{{K::Cursor, 0, 150, 130}, {K::Cursor, 0, 500, 400}}));
    const auto messages = fx.messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages, Sequences(other, client::PositionWord(10, 10)).left());
    EXPECT_EQ(fx.received({K::Mouse}).size(), 2u);
}

// move places the cursor at a client-relative point, and 50,60 shows up at 150,140. With
// moveMouseBack, the first left after move restores the saved 7,8. Later clicks don't, because
// that left clears the saved point.
TEST(MouseCommands, MoveAndMoveBack) {
    for (const bool moveBack : {true, false}) {
        ClientFixture fx;
        fx.options.moveMouseBack = moveBack;
        fx.desktop.setCursorPos({7, 8});
        fx.runScript({"move 50 60", "left 50 60", "left 50 60", "move 5 6 abs"});
        std::vector<Received> expected{{K::Cursor, 0, 7, 8}, {K::Cursor, 0, 150, 140}};
        if (moveBack) expected.push_back({K::Cursor, 0, 7, 8});  // once: the first left forgets the point
        expected.push_back({K::Cursor, 0, 5, 6});
        EXPECT_EQ(fx.received({K::Cursor}), expected) << moveBack;
    }
}

// Down and up commands restore the saved point without clearing it, so both return the cursor to
// 7,8.
TEST(MouseCommands, DownAndUpCommandsKeepTheSavedPoint) {
    ClientFixture fx;
    fx.desktop.setCursorPos({7, 8});
    fx.runScript({"move 50 60", "left_down 1 1", "left_up 1 1"});
    EXPECT_EQ(fx.received({K::Cursor}),
              (std::vector<Received>{{K::Cursor, 0, 7, 8}, {K::Cursor, 0, 150, 140}, {K::Cursor, 0, 7, 8},
                                     {K::Cursor, 0, 7, 8}}));
}

// A coordinate that is not an integer stops the script with one error box naming EConvertError,
// and no message is sent.
TEST(MouseCommands, NonIntegerCoordinateEndsTheRun) {
    ClientFixture fx;
    fx.runScript({"left 10 abc"});
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(0): Error, check the script!EConvertError     ");
    EXPECT_TRUE(fx.messages().empty());
}

// drag posts messages rather than sending them: set-cursor, then the press at the start and a move
// to the end. The amount follows as characters ending in 13, then the release at the end. "all"
// types only 13, and no amount types nothing. The wait after lifting is set to 0 so the test does
// not pause.
TEST(DragCommand, PostsPressMoveAmountAndRelease) {
    auto post = [](uint32_t m, uint64_t w, int64_t l) { return Received{K::Post, m, w, l}; };
    struct Case {
        const char* line;
        std::string typed;  // characters posted before the release
    } cases[] = {
        {"drag 10 10 200 200 all", "\r"},
        {"drag 10 10 200 200 25", "25\r"},
        {"drag 10 10 200 200", ""},
    };
    for (const auto& c : cases) {
        ClientFixture fx;
        fx.options.dragWaitAfterLift.set("0");
        fx.runScript({c.line});
        const int64_t from = client::PositionWord(10, 10), to = client::PositionWord(200, 200);
        std::vector<Received> expected{post(kSetCursor, fx.client, 1 | (kLDown << 16)), post(kLDown, 1, from),
                                       post(kMove, 1, to)};
        for (char ch : c.typed) expected.push_back(post(kChar, static_cast<uint8_t>(ch == '\r' ? 13 : ch), 0));
        expected.push_back(post(kLUp, 0, to));
        EXPECT_EQ(fx.messages(), expected) << c.line;
    }
}

// With a ten-second hold, the test waits for the first four messages, up to the press, and then
// stops the script. The elapsed-time check shows Stop cut the hold short. The release still
// arrives as the fifth message.
TEST(HoldButton, StopEndsTheHoldAndTheButtonStillComesUp) {
    ClientFixture fx;
    fx.options.clickHoldMs = 10000;
    auto t = fx.slot(0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(t->Start({"left 1 1"}, "0"));
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (fx.messages().size() < 4 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
    t->Stop();
    t->Join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 9s);  // the hold did not run its ten seconds
    const auto messages = fx.messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages.back().msg, kLUp);
}

}  // namespace
}  // namespace tamrel

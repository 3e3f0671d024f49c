// Windows and Input against real windows of this process (needs a display).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

using e2e::Message;
using e2e::PumpUntil;
using e2e::TestWindow;

// The single fill colour every TestWindow in these tests is created with.
constexpr Colour kGreen = 0x00408020;

using e2e::IndexOf;
using e2e::Unique;

// True when any one entry of the window's message log matches all three fields; the order and
// number of matches are ignored, and the log is taken once per call.
bool Logged(const TestWindow& window, Message expected) {
    const auto log = window.messages();
    return std::any_of(log.begin(), log.end(), [&](const Message& m) {
        return m.msg == expected.msg && m.wParam == expected.wParam && m.lParam == expected.lParam;
    });
}

// Each test gets its own platform. windows_ is a reference into platform_, so platform_ must stay
// declared first: members are initialised in declaration order.
class Win32Windows : public testing::Test {
protected:
    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Windows& windows_ = platform_->windows();
};

TEST_F(Win32Windows, FindsAndDescribesAClientWindow) {
    // The caption holds non-ASCII bytes, so the checks below prove that caption() and findByTitle
    // hand the same bytes back and forth.
    const std::string caption = Unique("Ultima Online - \xD2\xE5\xF1\xF2");  // "Тест"
    TestWindow window("Ultima Online", caption, {100, 120, 300, 270}, kGreen);
    const WindowHandle w = window.handle();
    ASSERT_NE(w, 0u);

    EXPECT_EQ(windows_.findByClass("Ultima Online"), w);
    EXPECT_EQ(windows_.findByTitle(caption), w);
    EXPECT_TRUE(windows_.exists(w));
    EXPECT_EQ(windows_.className(w), "Ultima Online");
    EXPECT_EQ(windows_.caption(w), caption);
    EXPECT_TRUE(windows_.isVisible(w));
    EXPECT_EQ(windows_.processId(w), e2e::CurrentProcessId());
    EXPECT_EQ(windows_.windowRect(w), (Rect{100, 120, 300, 270}));
    // The client origin sits on the window's top-left corner here: 100 + 5 = 105 and 120 + 7 =
    // 127, and screenToClient undoes it.
    EXPECT_EQ(windows_.clientToScreen(w, {5, 7}), (Point{105, 127}));
    EXPECT_EQ(windows_.screenToClient(w, {105, 127}), (Point{5, 7}));
    EXPECT_EQ(windows_.windowFromPoint({200, 200}), w);

    const std::string renamed = Unique("\xCD\xEE\xE2\xEE\xE5 \xE8\xEC\xFF");  // "Новое имя"
    ASSERT_TRUE(windows_.setCaption(w, renamed));
    EXPECT_EQ(windows_.caption(w), renamed);
    EXPECT_EQ(windows_.findByTitle(renamed), w);
    // Once renamed, the old caption finds nothing and gives 0.
    EXPECT_EQ(windows_.findByTitle(caption), 0u);
}

TEST_F(Win32Windows, NoWindowFindsAndAnswersNothing) {
    EXPECT_EQ(windows_.findByClass(Unique("Tamrel no such class")), 0u);
    EXPECT_EQ(windows_.findByTitle(Unique("Tamrel no such title")), 0u);
    // gone is a handle whose window is destroyed when the block ends. The loop expects a stale
    // handle to answer exactly like handle 0: empty strings, process 0, an unchanged point, and a
    // refused post.
    WindowHandle gone;
    {
        TestWindow window("Tamrel e2e", Unique("short-lived"), {10, 10, 50, 50}, kGreen);
        gone = window.handle();
    }
    for (const WindowHandle w : {WindowHandle{0}, gone}) {
        EXPECT_FALSE(windows_.exists(w));
        EXPECT_EQ(windows_.caption(w), "");
        EXPECT_EQ(windows_.className(w), "");
        EXPECT_EQ(windows_.processId(w), 0u);
        EXPECT_EQ(windows_.clientToScreen(w, {3, 4}), (Point{3, 4}));
        EXPECT_FALSE(windows_.postMessage(w, e2e::kUser, 0, 0));
    }
}

TEST_F(Win32Windows, ListsTopLevelWindowsTopmostFirstAndRaisesOnMove) {
    TestWindow lower("Tamrel e2e", Unique("lower"), {300, 300, 400, 400}, kGreen);
    TestWindow upper("Tamrel e2e", Unique("upper"), {320, 320, 420, 420}, kGreen);
    e2e::Pump(50);
    auto order = windows_.topLevelWindows();
    ASSERT_LT(IndexOf(order, upper.handle()), order.size());
    ASSERT_LT(IndexOf(order, lower.handle()), order.size());
    EXPECT_LT(IndexOf(order, upper.handle()), IndexOf(order, lower.handle()));

    ASSERT_TRUE(windows_.setPosition(lower.handle(), {500, 200, 580, 260}));
    EXPECT_EQ(windows_.windowRect(lower.handle()), (Rect{500, 200, 580, 260}));
    order = windows_.topLevelWindows();
    EXPECT_LT(IndexOf(order, lower.handle()), IndexOf(order, upper.handle()));

    // With right < left and bottom < top, the size is negative. The window only moves and keeps
    // its 80×60 size from {500, 200, 580, 260}: 40 + 80 = 120 and 30 + 60 = 90.
    ASSERT_TRUE(windows_.setPosition(lower.handle(), {40, 30, 39, 29}));  // negative size: moved only
    EXPECT_EQ(windows_.windowRect(lower.handle()), (Rect{40, 30, 120, 90}));
}

TEST_F(Win32Windows, PostedAndSentMessagesReachTheWindowProcedure) {
    TestWindow window("Ultima Online", Unique("messages"), {100, 100, 200, 200}, kGreen);
    const WindowHandle w = window.handle();
    ASSERT_NE(w, 0u);

    EXPECT_TRUE(windows_.postMessage(w, e2e::kUser + 1, 7, 9));
    EXPECT_TRUE(PumpUntil([&] { return window.received(e2e::kUser + 1); }, 3000));

    // Sent from another thread, as a script thread sends to a client: the
    // call returns what the window procedure answered.
    std::atomic<intptr_t> answer{-1};
    // A cross-thread send blocks until this thread pumps messages. So PumpUntil must run before
    // join; joining first would hang both threads. The key-down is sent last, so waiting for it
    // also proves the first send was answered.
    std::thread sender([&] {
        answer = windows_.sendMessage(w, e2e::kUser + 2, 40, 2);
        windows_.sendMessage(w, e2e::kKeyDown, 0x70, 0x3B0001);
    });
    EXPECT_TRUE(PumpUntil([&] { return window.received(e2e::kKeyDown); }, 5000));
    sender.join();
    EXPECT_EQ(answer, 42);
    EXPECT_TRUE(Logged(window, {e2e::kUser + 1, 7, 9}));
    EXPECT_TRUE(Logged(window, {e2e::kUser + 2, 40, 2}));
    EXPECT_TRUE(Logged(window, {e2e::kKeyDown, 0x70, 0x3B0001}));
}

TEST_F(Win32Windows, BringsAWindowToTheForeground) {
    TestWindow first("Tamrel e2e", Unique("first"), {100, 100, 200, 200}, kGreen);
    TestWindow second("Tamrel e2e", Unique("second"), {220, 100, 320, 200}, kGreen);
    for (const auto* window : {&first, &second}) {
        ASSERT_TRUE(windows_.setForeground(window->handle()));
        EXPECT_TRUE(PumpUntil([&] { return windows_.foreground() == window->handle(); }, 3000));
    }
    // Nothing checks flash's effect; the call only has to return.
    windows_.flash(first.handle());
}

class Win32Input : public Win32Windows {
protected:
    // Shares the base fixture's platform, which exists before this reference is bound.
    Input& input_ = platform_->input();
};

TEST_F(Win32Input, KeyEventsReachTheForegroundWindow) {
    TestWindow window("Tamrel e2e", Unique("keys"), {100, 100, 200, 200}, kGreen);
    ASSERT_TRUE(windows_.setForeground(window.handle()));
    ASSERT_TRUE(PumpUntil([&] { return windows_.foreground() == window.handle(); }, 3000));

    const auto scan = static_cast<uint8_t>(input_.scanCodeOf(0x74));  // F5
    input_.keyEvent(0x74, scan, 0);
    input_.keyEvent(0x74, scan, e2e::kKeyEventUp);
    // Input is delivered in order, so once the key-up has arrived, the key-down is already in the
    // log.
    ASSERT_TRUE(PumpUntil([&] { return window.received(e2e::kKeyUp); }, 3000));
    const auto log = window.messages();
    const auto down = std::find_if(log.begin(), log.end(), [](const Message& m) { return m.msg == e2e::kKeyDown; });
    ASSERT_NE(down, log.end());
    EXPECT_EQ(down->wParam, 0x74u);
    EXPECT_EQ((down->lParam >> 16) & 0xFF, scan);
}

TEST_F(Win32Input, MovesTheCursorAndClicksWhereItIs) {
    TestWindow window("Tamrel e2e", Unique("mouse"), {100, 100, 200, 200}, kGreen);
    ASSERT_TRUE(windows_.setForeground(window.handle()));
    e2e::Pump(50);

    ASSERT_TRUE(input_.setCursorPos({150, 160}));
    EXPECT_EQ(input_.cursorPos(), (Point{150, 160}));
    input_.mouseEvent(e2e::kMouseLeftDown, 0, 0, 0);
    input_.mouseEvent(e2e::kMouseLeftUp, 0, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return window.received(e2e::kLeftButtonUp); }, 3000));
    const auto log = window.messages();
    const auto down =
        std::find_if(log.begin(), log.end(), [](const Message& m) { return m.msg == e2e::kLeftButtonDown; });
    ASSERT_NE(down, log.end());
    EXPECT_EQ(down->lParam & 0xFFFF, 50);  // client x
    EXPECT_EQ((down->lParam >> 16) & 0xFFFF, 60);  // client y
}

TEST_F(Win32Input, MapsKeysAndCharactersOnTheActiveLayout) {
    const std::string layout = input_.keyboardLayoutName();
    // The layout name must be eight hex digits.
    ASSERT_EQ(layout.size(), 8u);
    EXPECT_TRUE(std::all_of(layout.begin(), layout.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));

    EXPECT_EQ(input_.scanCodeOf(0x1B), 0x01u);  // Escape is 1 on every layout
    EXPECT_EQ(input_.scanCodeOf(0x0D), 0x1Cu);  // Enter
    // Switches to 00000409 so the character-to-key expectations below do not depend on the
    // machine's layout.
    ASSERT_TRUE(input_.activateKeyboardLayout("00000409"));
    EXPECT_EQ(input_.keyboardLayoutName(), "00000409");
    EXPECT_EQ(input_.keyOfChar('a'), 0x41);
    EXPECT_EQ(input_.keyOfChar('A'), 0x141);  // with Shift
    EXPECT_EQ(input_.keyOfChar('1'), 0x31);

    // Russian where the system has it (Wine keeps the X keyboard's layout).
    const bool russian = input_.activateKeyboardLayout("00000419");
    // The result of activateKeyboardLayout must agree with the name it then reports, whether or
    // not the layout was taken.
    EXPECT_EQ(russian, input_.keyboardLayoutName() == "00000419");
    if (russian) {
        EXPECT_EQ(input_.keyOfChar('\xF4'), 0x41) << "the Cyrillic ef is on the A key";
    }
    // Ends on 00000409 whether or not the Russian layout was activated.
    EXPECT_TRUE(input_.activateKeyboardLayout("00000409"));
}

}  // namespace
}  // namespace tamrel::platform::win32

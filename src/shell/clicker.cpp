/*
 * Parses the clicker's interval and count texts, sends the key or mouse messages that make up one
 * action, and keeps each channel's remaining count, due time and last interval between Start and
 * its timer ticks. start checks the window, the action and the interval and sets the first due
 * time. tick reads the interval text again each time, acts, and asks schedule for the wait until
 * the next due time. The second window is shared by channels 4 and 5; for channels 0 to 3, start
 * stores a found window back into the caller's lastClient.
 */
#include "shell/clicker.h"

#include <limits>

#include "client/client_messages.h"
#include "client/key_names.h"
#include "client/keyboard.h"
#include "client/mouse.h"
#include "i18n/hotkey_texts.h"
#include "i18n/ui_strings.h"

namespace tamrel {
namespace {

using namespace client;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of decimal digits (with an optional leading minus) as a 32-bit number.
std::optional<int64_t> Decimal(std::string_view text) {
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty() || text.size() > 10) return std::nullopt;
    int64_t v = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    v = negative ? -v : v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return v;
}

// The button state sent with the button-down messages and with the right click's held move.
constexpr uint32_t kLeftButtonFlag = 1, kRightButtonFlag = 2;

}  // namespace

int32_t ParseInterval(std::string_view text, const RandomDraw& random) {
    // A whole negative number gives -1; "-1" itself falls through to the split below, where its
    // empty run of digits also gives -1.
    if (auto whole = Decimal(text); whole && *whole != -1) return *whole < 0 ? -1 : static_cast<int32_t>(*whole);
    size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits])) ++digits;
    size_t rest = digits;
    while (rest < text.size() && !IsDigit(text[rest])) ++rest;
    const auto a = Decimal(text.substr(0, digits));
    // With nothing after the digits and separators, B is "0", so "300 " gives 300 plus random(0);
    // "200-3x" fails because B is not all digits.
    const std::string_view bText = rest < text.size() ? text.substr(rest) : std::string_view("0");
    const auto b = Decimal(bText);
    if (!a || !b || *b < 0) return -1;
    // A can reach int32 max and random adds up to B, so the sum is formed in int64 and rejected
    // above the int32 range.
    const int64_t interval = *a + random(static_cast<int32_t>(*b));
    return interval > std::numeric_limits<int32_t>::max() ? -1 : static_cast<int32_t>(interval);
}

int32_t ParseCount(std::string_view text) {
    const auto v = Decimal(text);
    // Invalid text, including empty, gives -1; tick only counts down positive values, so -1 and
    // any other negative count never reach 0 and never finish.
    return v ? static_cast<int32_t>(*v) : -1;
}

void SendClickerKey(platform::Windows& windows, platform::Input& input, platform::WindowHandle target, uint8_t vk,
                    bool backspace) {
    // Every message carries the scan code of vk in its lParam, and a key whose character byte is 0
    // sends only down and up, with no backspace.
    const uint32_t scan = input.scanCodeOf(vk);
    windows.sendMessage(target, kKeyDownMessage, vk, KeyDownLParam(scan));
    const uint8_t character = static_cast<uint8_t>(input.charOfKey(vk) & 0xFF);
    if (character) windows.sendMessage(target, kCharMessage, character, CharLParam(scan));
    windows.sendMessage(target, kKeyUpMessage, vk, KeyUpLParam(scan));
    // Sent after key up, and only when a character was sent, so it follows that character.
    if (backspace && character) windows.sendMessage(target, kCharMessage, 8, CharLParam(scan));
}

void SendClickerMouse(platform::Windows& windows, platform::WindowHandle target, ClickType type, uint32_t point) {
    const intptr_t at = static_cast<intptr_t>(point);
    auto send = [&](uint32_t msg, uintptr_t wp, intptr_t lp) { windows.sendMessage(target, msg, wp, lp); };
    auto post = [&](uint32_t msg, uintptr_t wp, intptr_t lp) { windows.postMessage(target, msg, wp, lp); };
    const uintptr_t w = target;  // the set-cursor message names the window
    switch (type) {
        // The double left click is posted, unlike every other case here, which uses sendMessage.
        case ClickType::DoubleLeft:
            for (int i = 0; i < 2; ++i) {
                post(kSetCursorMessage, w, SetCursorLParam(kMouseMoveMessage));
                post(kMouseMoveMessage, 0, at);
                post(kSetCursorMessage, w, SetCursorLParam(kLeftDownMessage));
                post(kLeftDownMessage, kLeftButtonFlag, at);
                post(kLeftUpMessage, 0, at);
            }
            break;
        case ClickType::DoubleRight:
            for (int i = 0; i < 2; ++i) {
                send(kSetCursorMessage, w, SetCursorLParam(kMouseMoveMessage));
                send(kMouseMoveMessage, 0, at);
                send(kSetCursorMessage, w, SetCursorLParam(kRightDownMessage));
                send(kRightDownMessage, kRightButtonFlag, at);
                send(kSetCursorMessage, w, SetCursorLParam(kRightUpMessage));
                send(kRightUpMessage, 0, at);
            }
            break;
        case ClickType::Left:
            send(kSetCursorMessage, w, SetCursorLParam(kMouseMoveMessage));
            send(kMouseMoveMessage, 0, at);
            send(kSetCursorMessage, w, SetCursorLParam(kLeftDownMessage));
            send(kLeftDownMessage, kLeftButtonFlag, at);
            send(kLeftUpMessage, 0, at);
            break;
        case ClickType::Right:
            send(kSetCursorMessage, w, SetCursorLParam(kMouseMoveMessage));
            send(kMouseMoveMessage, 0, at);
            send(kSetCursorMessage, w, SetCursorLParam(kRightDownMessage));
            send(kRightDownMessage, kRightButtonFlag, at);
            // The right click adds a move with the right button held between down and up.
            send(kSetCursorMessage, w, SetCursorLParam(kMouseMoveMessage));
            send(kMouseMoveMessage, kRightButtonFlag, at);
            send(kSetCursorMessage, w, SetCursorLParam(kRightUpMessage));
            send(kRightUpMessage, 0, at);
            break;
    }
}

Clicker::StartOutcome Clicker::start(int channel, const ClickerSettings& s, platform::WindowHandle& lastClient) {
    // The count is stored before any check, so a refused start still replaces the channel's
    // remaining count.
    remaining_.at(static_cast<size_t>(channel)) = ParseCount(s.count);
    platform::WindowHandle& window = UsesSecondWindow(channel) ? secondWindow_ : lastClient;
    // Writing through the reference keeps the found window in secondWindow_ for channels 4 and 5
    // and in the caller's lastClient otherwise.
    if (!window) window = platform_.windows().findByClass("Ultima Online");
    if (!window) return {Refusal::NoWindow, 0};
    // Channel 0 needs one of the four click types, and the other channels need an index into
    // KeyNames.
    if (channel == 0 ? (s.action < 0 || s.action > 3) : (s.action < 0 || s.action >= int(KeyNames.size())))
        return {channel == 0 ? Refusal::NoClickType : Refusal::NoKey, 0};
    const int32_t interval = ParseInterval(s.interval, random_);
    if (interval < 0) return {Refusal::BadInterval, 0};
    const auto ch = static_cast<size_t>(channel);
    interval_.at(ch) = interval;
    // The first action is due one interval after start, and each tick then adds its interval to
    // due_.
    due_.at(ch) = platform_.clock().tickCount() + static_cast<uint32_t>(interval);
    return {Refusal::None, interval};
}

Clicker::TickOutcome Clicker::tick(int channel, const ClickerSettings& s, platform::WindowHandle lastClient) {
    const auto ch = static_cast<size_t>(channel);
    const int32_t interval = ParseInterval(s.interval, random_);
    // A bad interval text mid-run neither acts nor uses up a count, and it schedules with the
    // previous interval.
    if (interval < 0) return {TickResult::BadInterval, interval_.at(ch), schedule(ch, interval_.at(ch))};
    int32_t& left = remaining_.at(ch);
    // Finished comes on the tick after the last action: a count of 2 acts on two ticks and
    // finishes on the third.
    if (left == 0) return {TickResult::Finished, 0};
    if (left > 0) --left;
    const platform::WindowHandle to = target(channel, lastClient);
    if (channel == 0) {
        SendClickerMouse(platform_.windows(), to, static_cast<ClickType>(s.action), point_);
    } else if (s.action >= 0 && s.action < int(KeyNames.size())) {
        SendClickerKey(platform_.windows(), platform_.input(), to, KeyNames[static_cast<size_t>(s.action)].vk,
                       s.backspace);
    }
    interval_.at(ch) = interval;
    return {TickResult::Acted, interval, schedule(ch, interval)};
}

int32_t Clicker::schedule(size_t channel, int32_t interval) {
    const uint32_t now = platform_.clock().tickCount();
    uint32_t& due = due_.at(channel);
    // Unsigned addition and the signed difference keep working when the tick count wraps. With due
    // 1000, interval 200 and now 1150, due becomes 1200 and the wait is 50; with now 1300, 1200 is
    // behind, so due becomes 1500 and the wait is 200.
    due += static_cast<uint32_t>(interval);
    // Behind by a whole interval or more (a box held the window, the
    // machine slept): the missed actions are not made up in a burst.
    if (static_cast<int32_t>(due - now) < 0) due = now + static_cast<uint32_t>(interval);
    return static_cast<int32_t>(due - now);
}

std::string ClickerRefusalText(const Messages& messages, int channel, Clicker::Refusal refusal) {
    switch (refusal) {
        case Clicker::Refusal::NoWindow:
            return messages.text(ui::kNoticeNoWorkWindow) +
                   (Clicker::UsesSecondWindow(channel) ? "\"Ctrl+B\"" : "\"Ctrl+A\"");
        case Clicker::Refusal::NoClickType: return messages.text(ui::kSelectClickType);
        case Clicker::Refusal::NoKey: return messages.text(ui::kSetKey);
        case Clicker::Refusal::BadInterval: return messages.text(ui::kSetCorrectInterval);
        case Clicker::Refusal::None: break;
    }
    // None has no message, so an empty string is returned.
    return {};
}

}  // namespace tamrel

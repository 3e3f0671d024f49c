/*
 * Delivers keys and text to a client in two ways. The message path (PressKeyByMessage, TypeText,
 * SendCommand, SayCommand) sends key-down, character and key-up messages through a ClientMessenger
 * to the run's work window. While text is typed, TypingLayout switches the thread to the Russian
 * layout. The system-wide path (SendKeys, SendExCommand) walks a key notation and injects key
 * events through a KeySender, which holds latched modifiers until the next key and can wait after
 * every key. Both paths find named keys through FindKeyName and ask platform::Input for scan codes
 * and characters.
 */
#include "client/keyboard.h"

#include <thread>

#include "client/key_names.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel::client {
namespace {

constexpr std::string_view kRussianLayout = "00000419";
constexpr std::string_view kUsLayout = "00000409";

constexpr uint8_t kShiftKey = 0x10, kCtrlKey = 0x11, kAltKey = 0x12;
constexpr uint8_t kShiftScan = 0x2A;
constexpr uint32_t kKeyEventUp = 0x0002;
constexpr uint32_t kSendExDelayMs = 250;

// Only ASCII a..z are raised; every other byte, including those above 127, is returned unchanged.
char UpperLatin(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Typed text goes out under the Russian layout; a thread that had another
// one active ends with the US English layout.
class TypingLayout {
public:
    // The active layout name is read once. Only when it differs from the Russian one does the
    // constructor activate Russian, and only then does the destructor switch to US English. A
    // thread that was already Russian is left as it was.
    explicit TypingLayout(platform::Input& input) : input_(input), wasRussian_(input.keyboardLayoutName() == kRussianLayout) {
        if (!wasRussian_) input_.activateKeyboardLayout(kRussianLayout);
    }
    ~TypingLayout() {
        if (!wasRussian_) input_.activateKeyboardLayout(kUsLayout);
    }
    TypingLayout(const TypingLayout&) = delete;
    TypingLayout& operator=(const TypingLayout&) = delete;

private:
    platform::Input& input_;
    const bool wasRussian_;
};

// Keeps the low byte of charOfKey. A zero result means the key has no character, and callers then
// skip the character message.
uint8_t CharacterOf(platform::Input& input, uint8_t vk) { return static_cast<uint8_t>(input.charOfKey(vk) & 0xFF); }

// ---- system-wide keys --------------------------------------------------------

class KeySender {
public:
    KeySender(ScriptRun& run, uint32_t delayMs) : run_(run), input_(run.platform().input()), delayMs_(delayMs) {}

    // The modifier goes down now and stays held until the next sendKey releases it. So "^ab" gives
    // Ctrl down, A down and up, Ctrl up, then B with no Ctrl.
    void latch(uint8_t modifier) {
        if (modifier == kAltKey) alt_ = true;
        if (modifier == kCtrlKey) ctrl_ = true;
        if (modifier == kShiftKey) shift_ = true;
        press(modifier, false);
    }

    // `own` as the system gives a character's shift state: 1 Shift, 2 Ctrl, 4 Alt.
    void sendKey(uint8_t vk, uint8_t own) {
        // Bit i of `own` selects order[i]. For example, own 3 presses Shift then Ctrl before the
        // key and releases them in the same order after it.
        const uint8_t order[] = {kShiftKey, kCtrlKey, kAltKey};
        for (int i = 0; i < 3; ++i)
            if (own & (1 << i)) press(order[i], false);
        press(vk, false);
        std::this_thread::yield();
        press(vk, true);
        for (int i = 0; i < 3; ++i)
            if (own & (1 << i)) press(order[i], true);
        // Latched modifiers are let go after every key, so each sign applies to the next key only.
        releaseLatched();
        // The pause goes through the run's waitDelay as decimal text.
        if (delayMs_ > 0) run_.waitDelay(std::to_string(delayMs_));
    }

    // A modifier sign that no key followed is let go at the end of the notation.
    void releaseLatched() {
        if (alt_) press(kAltKey, true);
        if (ctrl_) press(kCtrlKey, true);
        if (shift_) press(kShiftKey, true);
        // Clearing the flags means a second call sends no key-up events.
        alt_ = ctrl_ = shift_ = false;
    }

private:
    void press(uint8_t vk, bool up) {
        // Shift uses the fixed kShiftScan instead of asking the platform. Every other key's scan
        // code comes from scanCodeOf and is cut to 8 bits.
        const uint32_t scan = vk == kShiftKey ? kShiftScan : input_.scanCodeOf(vk);
        input_.keyEvent(vk, static_cast<uint8_t>(scan), up ? kKeyEventUp : 0);
    }

    ScriptRun& run_;
    platform::Input& input_;
    const uint32_t delayMs_;
    bool alt_ = false, ctrl_ = false, shift_ = false;
};

}  // namespace

// ---- by message ------------------------------------------------------------

void PressKeyByMessage(ClientMessenger& to, platform::Input& input, uint8_t vk) {
    // The character message is sent only for a non-zero character, and it goes between the down
    // and up messages.
    const uint32_t scan = input.scanCodeOf(vk);
    to.send(kKeyDownMessage, vk, KeyDownLParam(scan));
    if (const uint8_t c = CharacterOf(input, vk)) to.send(kCharMessage, c, CharLParam(scan));
    to.send(kKeyUpMessage, vk, KeyUpLParam(scan));
}

void TypeText(ClientMessenger& to, platform::Input& input, std::string_view text) {
    // The layout is switched before the first scan-code and character lookup, so both use it. It
    // is switched back when `layout` leaves scope, also on an exception.
    const TypingLayout layout(input);
    for (const char ch : text) {
        // Any character other than a..z stands for the virtual key of its code.
        const auto vk = static_cast<uint8_t>(UpperLatin(ch));
        const uint32_t scan = input.scanCodeOf(vk);
        to.send(kKeyDownMessage, vk, KeyDownLParam(scan));
        if (uint8_t c = CharacterOf(input, vk)) {
            // Latin capitals become lower case here, so typing "a" or "A" both deliver "a".
            if (c >= 'A' && c <= 'Z') c = static_cast<uint8_t>(c + 32);
            to.send(kCharMessage, c, CharLParam(scan));
        }
        to.send(kKeyUpMessage, vk, KeyUpLParam(scan));
    }
}

void SendCommand(ScriptRun& run, std::string_view params) {
    auto& input = run.platform().input();
    ClientMessenger to(run, run.workWindow());
    std::string s = "send " + std::string(params);
    const std::string r = SplitWord(s, 3);
    // Each pass drops one word, so the loop ends with the line.
    for (std::string n = Lower1251(SplitWord(s, 1)); !n.empty(); n = Lower1251(SplitWord(s, 1))) {
        if (const auto vk = FindKeyName(n)) {
            PressKeyByMessage(to, input, *vk);
            const std::string pause = SplitWord(s, 2);
            // A pause is taken only when r is empty and the word after the key is a number. The
            // wait then ends the command, so nothing after the number is sent.
            if (r.empty() && !pause.empty()) {
                // A word that is not an integer gives -1, so no wait is taken and the loop goes
                // on.
                if (TryStrToInt(pause).value_or(-1) >= 0) {
                    run.waitDelay(pause);
                    return;
                }
            }
            s = SplitWord(s, -1);
        } else {
            TypeText(to, input, SplitWord(s, -1));
            return;
        }
    }
}

// Unlike TypeText, SayCommand sends only character messages and does not lower the byte. Each
// message carries the scan code of the byte's upper-cased Latin key, and the closing 13 carries
// lParam 0.
void SayCommand(ScriptRun& run, std::string_view text) {
    auto& input = run.platform().input();
    ClientMessenger to(run, run.workWindow());
    const TypingLayout layout(input);
    for (const char ch : text) {
        const uint32_t scan = input.scanCodeOf(static_cast<uint8_t>(UpperLatin(ch)));
        to.send(kCharMessage, static_cast<uint8_t>(ch), CharLParam(scan));
    }
    to.send(kCharMessage, 13, 0);
}

// ---- system-wide -----------------------------------------------------------

void SendKeys(ScriptRun& run, std::string_view keys, uint32_t delayMs) {
    // An empty notation throws before any key is touched.
    if (keys.empty()) throw NothingToSend();
    auto& input = run.platform().input();
    KeySender sender(run, delayMs);
    // The stop check runs before each character. Once the script is stopped the rest is skipped,
    // but releaseLatched below still lets go of any held modifier.
    for (size_t i = 0; i < keys.size() && !run.stopRequested(); ++i) {
        const char c = keys[i];
        if (c == '@') sender.latch(kAltKey);
        else if (c == '^') sender.latch(kCtrlKey);
        else if (c == '~') sender.latch(kShiftKey);
        else if (c == '{') {
            // Without a closing brace, the name runs to the end of the notation and the loop ends
            // after it. For example, "{F5}x" finds the brace at 3, sends F5, sets i to 3, and the
            // next pass types x.
            const size_t close = keys.find('}', i + 1);
            const std::string_view name = keys.substr(i + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                              : close - i - 1);
            const auto vk = FindKeyName(name);
            if (!vk) break;  // an unknown name drops the rest
            sender.sendKey(*vk, 0);
            i = close == std::string_view::npos ? keys.size() : close;
        } else {
            // keyOfChar gives the key in the low byte and the shift state in the next byte. Only
            // the low three bits of the shift state (Shift, Ctrl, Alt) are passed on.
            const int16_t key = input.keyOfChar(c);
            if (key == -1) continue;  // no key on this layout types it
            sender.sendKey(static_cast<uint8_t>(key & 0xFF), static_cast<uint8_t>((key >> 8) & 0x07));
        }
    }
    sender.releaseLatched();
}

void SendExCommand(ScriptRun& run, std::string_view keys) {
    // System-wide events reach the foreground window, so the work window is raised before any key
    // is sent.
    run.platform().windows().setForeground(run.workWindow());
    std::this_thread::yield();
    SendKeys(run, keys, kSendExDelayMs);
}

}  // namespace tamrel::client

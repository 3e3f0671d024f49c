#pragma once
// Keys and text to a client: by window message to the work window (send,
// say) or as system-wide key events to the foreground window (sendex).
// Text stays bytes: every character goes to the client as one byte-level
// message.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "client/client_messages.h"
#include "client/script_run.h"

namespace tamrel::client {

// Message parameters of a key with scan code `scan`.
constexpr intptr_t KeyDownLParam(uint32_t scan) { return static_cast<intptr_t>(scan * 65536u + 1u); }
constexpr intptr_t KeyUpLParam(uint32_t scan) { return static_cast<intptr_t>(scan * 65536u + 0xC0000001u); }
constexpr intptr_t CharLParam(uint32_t scan) { return KeyUpLParam(scan); }

// Key down, its character (when it has one) and key up, by message.
void PressKeyByMessage(ClientMessenger& to, platform::Input& input, uint8_t vk);

// The send command on its expanded parameters: named keys are pressed, a
// key followed by one number waits that many milliseconds, and the first
// word that is no key name starts text typed to the end of the line.
void SendCommand(ScriptRun& run, std::string_view params);

// Types text by key-down, character and key-up messages.
void TypeText(ClientMessenger& to, platform::Input& input, std::string_view text);

// The say command: one character message per byte, then Enter.
void SayCommand(ScriptRun& run, std::string_view text);

// Raised by SendKeys for an empty notation.
class NothingToSend : public std::runtime_error {
public:
    NothingToSend() : std::runtime_error("Nothing to send") {}
};

// Presses the keys of a notation system-wide: "@", "^" and "~" hold Alt,
// Ctrl and Shift for the next key, "{Name}" is a named key, any other
// character the key that types it. Sleeps `delayMs` after each key; stops
// when the script is stopped. An unknown name ends the sending quietly.
void SendKeys(ScriptRun& run, std::string_view keys, uint32_t delayMs);

// The sendex command: the work window to the front, then SendKeys with a
// quarter second after each key.
void SendExCommand(ScriptRun& run, std::string_view keys);

}  // namespace tamrel::client

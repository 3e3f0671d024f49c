#pragma once
// Message macros: eleven buttons of the "Tamrel macros" tool bar, each of
// which types up to three lines into the client, Enter after each when set,
// with a pause between lines. They live in the settings file, one section
// "Makros_" + i per button, written on demand ("Save macro messages").
#include <array>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "shell/ini_file.h"

namespace tamrel {

inline constexpr int kMessageMacros = 11;
inline constexpr int kMacroLines = 3;

struct MessageMacro {
    std::string name;  // the button's caption
    bool enter = true;
    std::string pause = "800";  // ms between lines; empty or "0" for none
    std::array<std::string, kMacroLines> lines;  // 1251 text
};

using MessageMacros = std::array<MessageMacro, kMessageMacros>;

std::string MacroSection(int index);  // "Makros_1" ... "Makros_11" for 0 ... 10
// A section that is absent or whose "Enter" does not read keeps the defaults
// for what fails.
MessageMacros ReadMessageMacros(const IniFile& ini);
void WriteMessageMacros(IniFile& ini, const MessageMacros& macros);

// The keyboard layouts the lines are typed in and returned to.
inline constexpr std::string_view kRussianLayout = "00000419";
inline constexpr std::string_view kEnglishLayout = "00000409";

class MessageMacroPlayer {
public:
    // Waits `ms` while the window keeps answering.
    using Wait = std::function<void(int ms)>;
    MessageMacroPlayer(platform::Platform& platform, Wait wait) : platform_(platform), wait_(std::move(wait)) {}

    // Types the macro into the first client window and brings it to the
    // front; false (nothing typed) when there is no client window.
    bool play(const MessageMacro& macro);

private:
    platform::Platform& platform_;
    Wait wait_;
};

}  // namespace tamrel

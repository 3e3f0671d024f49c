#pragma once
// The text form of a recorded macro (".mac"): one event a line, five fields
// separated by single blanks: the message's name (or its decimal number),
// the first and second parameter, the time and the window, all decimal.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace tamrel {

using EventRecord = platform::InputEvent;

// The file's text, CR LF after every line.
std::string MacroText(const std::vector<EventRecord>& events);

// A line that cannot be read: its number (from 1) and what is wrong.
struct MacroLineError {
    size_t line = 0;
    std::string problem;
};

// The events of a file's text, or the first line that cannot be read. The
// message field is a name, compared without regard to case, or a number;
// the other fields are numbers of 32 bits (signed or unsigned); the window
// field is the rest of the line.
std::variant<std::vector<EventRecord>, MacroLineError> ParseMacroText(std::string_view text);

}  // namespace tamrel

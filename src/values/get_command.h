#pragma once
// The get command: the mouse position, a screen colour, the first number or
// the n-th word of a text, and values shared with EasyUO.
#include <string>
#include <string_view>

namespace tamrel {

class SlotValues;

// Runs the prepared line of a get command; `lineIndex` begins its messages.
void GetCommand(SlotValues& t, const std::string& line, int lineIndex);

// The first word of a text that reads as an integer and its position
// (counted from 1); -1 and the number of words when none does.
struct NumberInText {
    int32_t value = -1;
    int position = 0;
};
NumberInText FirstNumber(std::string_view text);

// Word n of a text (n > 0), the text without its first -n words (n < 0),
// or nothing (n = 0).
std::string WordsOf(std::string_view text, int n);

}  // namespace tamrel

#pragma once
// The truth of an if or while line: comparisons, last-message and colour
// tests joined by and/or/xor, strictly left to right, with round brackets.
#include <string_view>

namespace tamrel {

class SlotValues;

// `line` is the whole line, command word included. On an error the script's
// stop flag is set and false is returned: callers check the flag.
bool EvalCondition(SlotValues& t, std::string_view line);

}  // namespace tamrel

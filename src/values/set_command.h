#pragma once
// The set command: numeric, string and array variables, the delimiter,
// writable reserved words and EasyUO values.
#include <string>

namespace tamrel {

class SlotValues;

// Runs the prepared line of a set command; `lineIndex` begins its messages.
void SetCommand(SlotValues& t, std::string line, int lineIndex);

}  // namespace tamrel

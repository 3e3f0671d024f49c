#pragma once
// readmem and writemem: a script reads and writes bytes, words, double
// words, characters and length-prefixed texts anywhere in its client's
// memory.
#include <string>

namespace tamrel {

class SlotValues;

// readmem VAR ADDRESS TYPE [LENGTH]
void ReadMemCommand(SlotValues& t, const std::string& line, int lineIndex);
// writemem VALUE ADDRESS TYPE
void WriteMemCommand(SlotValues& t, const std::string& line, int lineIndex);

}  // namespace tamrel

#pragma once
// The old "random N" form of set and condition lines: the word random and
// the integer after it become a drawn number from 0 to N - 1.
#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

class SlotValues;

// The rewritten line; no value when the line was malformed, in which case
// the error has been shown and the script's stop flag is set.
std::optional<std::string> ApplyLegacyRandom(SlotValues& t, std::string_view line);

}  // namespace tamrel

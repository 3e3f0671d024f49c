#pragma once
// How every handler reads its parameters: cuts word n (or the rest of the
// line from word -n) out of the line and substitutes reserved words,
// variables, array elements and the bracketed functions into it.
#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

class SlotValues;

// n = 0: the command word, lowered, as written. n >= 1: word n. n < 0: the
// rest of the line from word -n. Empty when the line has no such word.
std::string ExpandParams(SlotValues& t, std::string_view line, int n);

// The template of parameter n of a line (see expansion_cache.h).
struct ParamTemplate;
ParamTemplate CompileParam(std::string_view line, int n);
// Expands a template as ExpandParams would (its kind is not Full); none
// when a string read holds what only the full expansion works out.
std::optional<std::string> RunParamTemplate(SlotValues& t, const ParamTemplate& p);

// The whole text expanded as a rest-of-line parameter ("calc " + text, -1).
std::string ExpandText(SlotValues& t, std::string_view text);

}  // namespace tamrel

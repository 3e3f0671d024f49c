#pragma once
// The truth of an if or while line: comparisons, last-message and colour
// tests joined by and/or/xor, strictly left to right, with round brackets.
#include <cstdint>
#include <optional>
#include <string_view>

#include "values/expansion_cache.h"

namespace tamrel {

class SlotValues;

// What a comparison operator word does with two integers: the four
// orderings, "=" and "==" test equality, any other word inequality.
enum class CompareOp { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
CompareOp ClassifyComparison(std::string_view op);
bool CompareNumbers(int32_t x, CompareOp op, int32_t y);

// The comparison of two expanded words: numbers when both are integers,
// otherwise "=" and "<>" ask whether the left word holds the right one,
// ignoring case. None for an ordering of words that are not both
// integers, which is a fault of the line.
std::optional<bool> CompareWords(std::string_view a, std::string_view op, std::string_view b);

// The form of a line's condition when it is one comparison of two words
// that the full evaluation reaches without rewriting the line.
ConditionForm CompileCondition(std::string_view line);

// `line` is the whole line, command word included. On an error the script's
// stop flag is set and false is returned: callers check the flag.
bool EvalCondition(SlotValues& t, std::string_view line);

}  // namespace tamrel

#pragma once
// The set command: numeric, string and array variables, the delimiter,
// writable reserved words and EasyUO values.
#include <string>
#include <string_view>

#include "values/expansion_cache.h"

namespace tamrel {

class SlotValues;

// Runs the prepared line of a set command; `lineIndex` begins its messages.
void SetCommand(SlotValues& t, std::string line, int lineIndex);

// The form of a set line that stores into a numeric variable of its own
// slot without any rewriting; not plain for any other set line.
NumberSetForm CompileNumberSet(std::string_view line);

// Whether a prepared set line is the window-moving form ("set windowpos
// ..."), which is judged on word 1 as written.
bool IsWindowPosSet(std::string_view line);

// What word 1 of a set line (as written: set does not expand it) names.
// Every reserved word but the delimiter and "name" is a reserved target; the
// read-only ones end the run after their value is evaluated.
enum class SetTarget { None, ReadOnlyReserved, WritableReserved, Delimiter, EasyUo, Array, Number, String };
SetTarget SetTargetOf(std::string_view first);

// Whether the run takes a prepared set line without the name error: the
// window-moving form or a target set can write.
bool IsAcceptedSetLine(std::string_view line);

}  // namespace tamrel

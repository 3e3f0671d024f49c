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

// Whether `first`, word 1 of a set line as written, names something set can
// write: a variable (#, $ or % and a name), a writable reserved word, the
// delimiter or an EasyUO value ("easyuo*name").
bool IsSetTarget(std::string_view first);

}  // namespace tamrel

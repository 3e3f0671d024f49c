#pragma once
// What the first word of a set line may name.
#include <string_view>

#include "values/reserved_words.h"

namespace tamrel {

// Reserved words a script may set: values the client keeps for the player.
bool IsWritableReserved(Reserved w);

// Whether `first`, word 1 of a set line as written, names something set can
// write: a variable (#, $ or % and a name), a writable reserved word, the
// delimiter or an EasyUO value ("easyuo*name").
bool IsSetTarget(std::string_view first);

}  // namespace tamrel

#pragma once
// Whether a parameter text reads the same at run time as written: it holds
// no variable, array or reserved word that expansion could replace.
#include <string_view>

namespace tamrel {

bool IsFixedText(std::string_view text);

}  // namespace tamrel

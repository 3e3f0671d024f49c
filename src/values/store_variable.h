#pragma once
// Stores a text into a variable named by a script ("#name", "$name", with
// an optional ".N" slot suffix), creating it when missing: a numeric
// variable takes the text as an integer (EConvertError otherwise, low 32
// bits kept), a string variable the text itself.
#include <string>
#include <string_view>

namespace tamrel {

class SlotValues;

void StoreVariable(SlotValues& t, std::string_view variable, const std::string& text);

}  // namespace tamrel

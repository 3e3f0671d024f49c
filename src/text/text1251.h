#pragma once
// Text inside the engine is Windows-1251 bytes. These helpers lower-case and
// convert it with fixed tables, independent of the C locale.
#include <string>
#include <string_view>

namespace tamrel {

// Latin A-Z and Cyrillic А-Я, Ё lowered (the system's locale-aware lowering).
char LowerChar1251(char c);
std::string Lower1251(std::string_view text);

// Only A-Z lowered: how labels and procedure names are compared.
std::string LowerLatin(std::string_view text);

std::string Utf8From1251(std::string_view text);
// Characters with no 1251 form become '?'.
std::string Cp1251FromUtf8(std::string_view text);

}  // namespace tamrel

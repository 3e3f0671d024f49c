#pragma once
// Text inside the engine is Windows-1251 bytes. These helpers lower-case and
// convert it with fixed tables, independent of the C locale.
#include <cstdint>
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

// One character each way: the Unicode code point of a 1251 byte, and the
// 1251 byte of a code point (-1 when 1251 has none).
uint32_t CodePointOf1251(char c);
int Byte1251Of(uint32_t cp);

}  // namespace tamrel

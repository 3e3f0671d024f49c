#pragma once
// Windows-1251 text to and from the 16-bit characters some client values
// are stored in.
#include <string>
#include <string_view>

namespace tamrel {

std::u16string Utf16From1251(std::string_view text);
// Characters with no 1251 form become '?'.
std::string Cp1251FromUtf16(std::u16string_view text);

}  // namespace tamrel

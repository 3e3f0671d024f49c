#pragma once
// Integer forms the engine accepts wherever a word becomes a number:
// optional leading blanks, then a signed decimal or a hexadecimal number
// after "$", "x", "X", "0x" or "0X"; nothing may follow; it must fit 32 bits.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tamrel {

std::optional<int32_t> TryStrToInt(std::string_view text);

// Throws EConvertError when the text is not an integer.
int32_t StrToInt(std::string_view text);

// A text read as a signed 64-bit integer (decimal, or hexadecimal after "0x"
// or "$"); assigning to a numeric variable keeps the low 32 bits.
std::optional<int64_t> TryStrToInt64(std::string_view text);

}  // namespace tamrel

#pragma once
// SHA-256 of a byte string, as 64 lower-case hexadecimal digits: the mark of
// a script's content that this computer has trusted. A strong hash, so a
// script made to look like a trusted one cannot share its mark.
#include <string>
#include <string_view>

namespace tamrel {

std::string Sha256Hex(std::string_view bytes);

}  // namespace tamrel

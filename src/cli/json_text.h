#pragma once
// JSON string literals for tamrel-run's machine-readable output.
#include <string>
#include <string_view>

namespace tamrel::cli {

// `text` as a quoted JSON string. Quotes, backslashes and control characters
// are escaped; a byte that is not part of valid UTF-8 (a file name given in
// another encoding) becomes U+FFFD, so the output always parses.
std::string JsonString(std::string_view text);

}  // namespace tamrel::cli

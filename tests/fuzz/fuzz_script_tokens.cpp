// The colouring of script lines on any text: the spans of a line stay in
// order, inside the line and apart, and the word offsets the checker's
// columns come from stay inside the line.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/script_tokens.h"
#include "text/line_parsing.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : SplitScriptText(input)) {
        size_t end = 0;
        for (const Token& t : TokenizeLine(line)) {
            if (t.start < end || t.length == 0 || t.kind == TokenKind::Plain || t.kind >= TokenKind::Count) std::abort();
            end = size_t{t.start} + t.length;
            if (end > line.size()) std::abort();
        }
        for (int n = 0; n < 4; ++n)
            if (WordOffset(line, n) > line.size() || (!line.empty() && WordOffset(line, n) == line.size())) std::abort();
    }
    return 0;
}

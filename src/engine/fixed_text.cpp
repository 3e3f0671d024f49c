/*
 * Decides whether a parameter text stays the same after expansion. Any '#', '$' or '%' rejects it
 * at once; otherwise each run of word characters is checked against the reserved words.
 */
#include "engine/fixed_text.h"

#include "text/text1251.h"
#include "text/word_chars.h"
#include "values/reserved_words.h"

namespace tamrel {

bool IsFixedText(std::string_view text) {
    if (text.find_first_of("#$%") != std::string_view::npos) return false;
    size_t i = 0;
    while (i < text.size()) {
        if (!IsWordChar(text[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsWordChar(text[end])) ++end;
        const std::string_view run = text.substr(i, end - i);
        // Only the part of a run before its first '.' is lowercased and looked up.
        if (LookupReserved(Lower1251(run.substr(0, run.find('.')))) >= 0) return false;
        i = end;
    }
    return true;
}

}  // namespace tamrel

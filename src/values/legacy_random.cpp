/*
 * Rewrites every standalone word random followed by an integer N into a number drawn by the slot's
 * shared generator. It searches a Latin-lowered copy that is edited in step with the text so that
 * positions match. A missing or non-integer N shows an error through the slot and gives no line.
 */
#include "values/legacy_random.h"

#include "i18n/engine_texts.h"
#include "text/int_conv.h"
#include "values/random_generator.h"
#include "values/slot_values.h"
#include "text/text1251.h"
#include "text/word_chars.h"

namespace tamrel {

std::optional<std::string> ApplyLegacyRandom(SlotValues& t, std::string_view line) {
    std::string text(line);
    constexpr std::string_view kWord = "random";
    std::string lowered = LowerLatin(text);
    size_t from = 0;
    for (;;) {
        // Checked once per occurrence, so a long line still honours a stop request.
        if (t.stopRequested()) throw StopRequested{};
        const size_t at = lowered.find(kWord, from);
        if (at == std::string::npos) return text;
        const size_t after = at + kWord.size();
        // Skips random inside a longer word, such as randomize or myrandom.
        const bool alone = (at == 0 || !IsWordChar(text[at - 1])) && (after >= text.size() || !IsWordChar(text[after]));
        if (!alone) {
            from = after;
            continue;
        }
        size_t wordStart = after;
        while (wordStart < text.size() && !IsWordChar(text[wordStart])) ++wordStart;
        size_t wordEnd = wordStart;
        while (wordEnd < text.size() && IsWordChar(text[wordEnd])) ++wordEnd;
        if (wordStart < text.size() && text[wordStart] == '(') {
            from = after;  // "random (expression)" is expanded with the parameters
            continue;
        }
        if (wordStart == wordEnd) {
            t.StopWithError(t.Msg(msg::kIllegalRandom), "Tamrel Error Message");
            return std::nullopt;
        }
        const std::string_view next(text.data() + wordStart, wordEnd - wordStart);
        bool decimal = !next.empty();
        for (size_t i = 0; i < next.size(); ++i)
            if (!(next[i] >= '0' && next[i] <= '9') && !(i == 0 && next[i] == '-' && next.size() > 1)) decimal = false;
        const auto range = decimal ? TryStrToInt(next) : std::nullopt;
        if (!range) {
            t.StopWithError(t.Msg(msg::kCantDefineRandom), "Tamrel Error Message");
            return std::nullopt;
        }
        const std::string drawn = std::to_string(t.random().draw(*range));
        // For "set #a random 10" the span "random 10" becomes a drawn value such as "4", and the
        // search resumes after the inserted digits.
        text.replace(at, wordEnd - at, drawn);
        lowered.replace(at, wordEnd - at, drawn);
        from = at + drawn.size();
    }
}

}  // namespace tamrel

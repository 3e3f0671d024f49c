/*
 * Formats character values for the parameter display. Skill, spell and direction numbers become
 * names with the number appended in parentheses, falling back to "unknown" or "-" when out of
 * range. The status list pairs values as current over base, and the caption builder cuts the
 * client's caption back to its base before appending the checked values, so repeated calls do not
 * pile up old values.
 */
#include "client/char_display.h"

#include <array>

#include "values/reserved_words.h"

namespace tamrel {
namespace {

std::string Numbered(std::string_view name, int64_t number) {
    return std::string(name) + " (" + std::to_string(number) + ")";
}

std::string N(const CharParams& c, CharField f) { return std::to_string(c[f]); }

}  // namespace

// For example, 2 gives "E (2)", while 9 and -1 give "- (9)" and "- (-1)".
std::string DirectionText(int64_t direction) {
    static constexpr std::array<std::string_view, 8> kNames = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    const bool known = direction >= 0 && direction < 8;
    return Numbered(known ? kNames[static_cast<size_t>(direction)] : "-", direction);
}

std::string_view TargetKindSuffix(int64_t kind) {
    static constexpr std::array<std::string_view, 4> kKinds = {" (none)", " (Item)", " (Ground)", " (Static)"};
    return kind >= 0 && kind < 4 ? kKinds[static_cast<size_t>(kind)] : " (unknown)";
}

// SkillName and SpellName are only called with numbers inside [0, count), and the raw number is
// shown either way.
std::string SkillText(int64_t number) {
    const bool known = number >= 0 && number < kSkillCount;
    return Numbered(known ? SkillName(static_cast<int>(number)) : "unknown", number);
}

std::string SpellText(int64_t number) {
    const bool known = number >= 0 && number < kSpellCount;
    return Numbered(known ? SpellName(static_cast<int>(number)) : "unknown", number);
}

std::vector<std::string> StatusListEntries(const CharParams& c) {
    using F = CharField;
    // Weight is paired with Str, the same as hits.
    return {N(c, F::Hits) + "/" + N(c, F::Str), N(c, F::Mana) + "/" + N(c, F::Int), N(c, F::Stam) + "/" + N(c, F::Dex),
            N(c, F::Gold), N(c, F::Weight) + "/" + N(c, F::Str), N(c, F::Armor)};
}

bool IsEmptyBottleMessage(std::string_view message) {
    // Both strings must match exactly; a prefix or different case does not count.
    return message == "You put the empty bottle in your pack." ||
           message == "You put the empty bottless in your pack.";
}

std::string CaptionWithValues(std::string_view caption, const CaptionChecks& checks, const CharParams& c,
                              int countdown) {
    using F = CharField;
    std::string out;
    // A ")" takes precedence over the dash even when the dash comes first. So "Name (x)   -   h.5"
    // keeps "Name (x)", and the old values are dropped.
    const size_t paren = caption.find(')');
    const size_t dash = caption.find("   -   ");
    if (paren != std::string_view::npos) out = caption.substr(0, paren + 1);
    else if (dash != std::string_view::npos) out = caption.substr(0, dash);
    else out = caption.substr(0, 255);
    out += "   -";
    if (checks.hits) out += "   h." + N(c, F::Hits);
    if (checks.mana) out += "   m." + N(c, F::Mana);
    if (checks.stam) out += "   s." + N(c, F::Stam);
    if (checks.armor) out += "     a." + N(c, F::Armor);
    if (checks.weight) out += "   w." + N(c, F::Weight);
    if (checks.gold) out += "   g." + N(c, F::Gold);
    if (checks.coords) out += "     " + N(c, F::X) + "  " + N(c, F::Y);
    // The countdown is halved with integer division, so 7 shows "3", and a negative countdown
    // shows nothing.
    if (checks.drinkTimer && countdown >= 0) out += "    " + std::to_string(countdown / 2);
    return out;
}

}  // namespace tamrel

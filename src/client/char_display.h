#pragma once
// The texts the character-parameter display shows: values with their
// names, and the client caption with the checked values appended.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/char_params.h"

namespace tamrel {

// "N (0)" ... "NW (7)"; another value "- (9)".
std::string DirectionText(int64_t direction);
// " (none)", " (Item)", " (Ground)", " (Static)" or " (unknown)".
std::string_view TargetKindSuffix(int64_t kind);
// The skill's or spell's name ("unknown" outside the tables) + " (n)".
std::string SkillText(int64_t number);
std::string SpellText(int64_t number);

// The parameter list: hits/str, mana/int, stam/dex, gold, weight/str, armor.
std::vector<std::string> StatusListEntries(const CharParams& c);

// Whether a last message starts the drink countdown.
bool IsEmptyBottleMessage(std::string_view message);

// Which values the caption shows (the panel's check boxes).
struct CaptionChecks {
    bool hits = false, mana = false, stam = false, armor = false, weight = false, gold = false, coords = false,
         drinkTimer = false;
    bool any() const { return hits || mana || stam || armor || weight || gold || coords || drinkTimer; }
};

// The caption with the checked values: the current caption up to and
// including its first ")" (else up to "   -   ", else at most 255
// characters), "   -", then each checked value. The countdown counts
// half-seconds and shows while it is not negative.
std::string CaptionWithValues(std::string_view caption, const CaptionChecks& checks, const CharParams& c,
                              int countdown);

}  // namespace tamrel

/*
 * Looks up reserved words by their position in the shared list and sorts them into client-read,
 * locally computed and keyword-only groups. It also maps skill and spell numbers to names through
 * two fixed tables, where each entry's index is its number.
 */
#include "values/reserved_words.h"

#include "text/text1251.h"

namespace tamrel {
namespace {

// The index is the skill number. The second spelling is an optional alternative without spaces,
// and it is empty when there is none.
constexpr std::array<std::pair<std::string_view, std::string_view>, kSkillCount> kSkills = {{
    {"Alchemy", ""}, {"Anatomy", ""}, {"Animal Lore", "AnimalLore"}, {"Item ID", "ItemID"},
    {"Arms Lore", "ArmsLore"}, {"Parrying", ""}, {"Begging", ""}, {"Blacksmithing", "Blacksmithy"},
    {"Bowcraft", ""}, {"Peacemaking", ""}, {"Camping", ""}, {"Carpentry", ""}, {"Cartography", ""},
    {"Cooking", ""}, {"Detect Hidden", "DetectHidden"}, {"Enticement", ""},
    {"Evaluate Intelligence", "EvaluateIntelligence"}, {"Healing", ""}, {"Fishing", ""},
    {"Forensic Evaluation", "ForensicEvaluation"}, {"Herding", ""}, {"Hiding", ""}, {"Provocation", ""},
    {"Inscription", ""}, {"Lockpicking", ""}, {"Magery", ""}, {"Magic Resistance", "MagicResistance"},
    {"Tactics", ""}, {"Snooping", ""}, {"Musicianship", ""}, {"Poisoning", ""}, {"Archery", ""},
    {"Spirit Speak", "SpiritSpeak"}, {"Stealing", ""}, {"Tailoring", ""}, {"Animal Taming", "AnimalTaming"},
    {"Taste ID", "TasteID"}, {"Tinkering", ""}, {"Tracking", ""}, {"Veterinary", ""}, {"Swordsmanship", ""},
    {"Mace Fighting", "MaceFighting"}, {"Fencing", ""}, {"Wrestling", ""}, {"Lumberjacking", ""},
    {"Mining", ""}, {"Meditation", ""}, {"Stealth", ""}, {"Remove Trap", "RemoveTrap"}, {"Necro", ""},
}};

// The index is the spell number, with 64 names to match kSpellCount.
constexpr std::array<std::string_view, kSpellCount> kSpells = {
    "Clumsy", "Create Food", "Feeblemind", "Heal", "Magic Arrow", "Night Sight", "Reactive Armor", "Weaken",
    "Agility", "Cunning", "Cure", "Harm", "Magic Trap", "Magic Untrap", "Protection", "Strength",
    "Bless", "Firball", "Magic Lock", "Poison", "Telekinesis", "Teleport", "Unlock", "Wall of Stone",
    "Archcure", "Archprotection", "Curse", "Fire Field", "Greater Heal", "Lightning", "Mana Drain", "Recall",
    "Blade Spirits", "Dispel Field", "Incognito", "Magic Reflection", "Mind Blast", "Paralyze", "Poison Field",
    "Summon Creature", "Dispel", "Energy Bolt", "Explosion", "Invisibility", "Mark", "Mass Curse",
    "Paralyze Field", "Reveal", "Chain Lightning", "Energy Field", "Flamestrike", "Gate Travel", "Mana Vampire",
    "Mass Dispel", "Meteor Swarm", "Polymorph", "Earthquake", "Energy Vortex", "Resurrection", "Summon Air",
    "Summon Demon", "Summon Earth", "Summon Fire", "Summon Water",
};

}  // namespace

// Linear search, so the caller must lower the word first. The returned index equals the Reserved
// value; for example, "random" gives 45.
int LookupReserved(std::string_view lowered) {
    for (size_t i = 0; i < ReservedWords.size(); ++i)
        if (ReservedWords[i] == lowered) return static_cast<int>(i);
    return -1;
}

// Clock, timer, delimiter, random and spellname are worked out locally and never read from the
// client; keyword-only words are excluded as well.
bool IsClientValue(Reserved w) {
    switch (w) {
        case Reserved::Min: case Reserved::Hour: case Reserved::Sec: case Reserved::Timer:
        case Reserved::Delimiter: case Reserved::Year: case Reserved::Month: case Reserved::Day:
        case Reserved::Random: case Reserved::SpellName:
            return false;
        default:
            return !HasNoValue(w);
    }
}

// These words belong to the syntax of other commands and carry no value of their own.
bool HasNoValue(Reserved w) {
    switch (w) {
        case Reserved::WindowPos: case Reserved::FindWindow: case Reserved::WorkWindow: case Reserved::GetWindow:
        case Reserved::GetWindowText: case Reserved::MousePos: case Reserved::Color: case Reserved::Number:
        case Reserved::Word: case Reserved::PrintScreen:
            return true;
        default:
            return false;
    }
}

// Both sides are lowered, so matching ignores Latin case. Either spelling matches and the first
// entry found wins; for example, "animallore" or "Animal Lore" gives 2.
int SkillNumber(std::string_view name) {
    const std::string wanted = LowerLatin(name);
    for (size_t i = 0; i < kSkills.size(); ++i) {
        if (LowerLatin(kSkills[i].first) == wanted) return static_cast<int>(i);
        if (!kSkills[i].second.empty() && LowerLatin(kSkills[i].second) == wanted) return static_cast<int>(i);
    }
    return -1;
}

std::string_view SkillName(int number) {
    // Out-of-range numbers give an empty view instead of indexing the array.
    if (number < 0 || number >= kSkillCount) return {};
    return kSkills[static_cast<size_t>(number)].first;
}

std::string_view SpellName(int number) {
    // Same bounds check as SkillName, against the 64 spells.
    if (number < 0 || number >= kSpellCount) return {};
    return kSpells[static_cast<size_t>(number)];
}

}  // namespace tamrel

#pragma once
// The reserved words: fixed words that stand for character values read from
// the client, the clock and the running script.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tamrel {

class TScanThread;

// In the order of substitution; the position is the word's index.
enum class Reserved {
    Name, Gold, Wght, Armor, Hits, Mana, Stam, LastMsg, CoordX, CoordY,
    Min, Hour, Sec, Str, Int, Dex, CharDir, Timer, LastObjectId, LastObjectType,
    LastTargetId, LastTargetX, LastTargetY, LastTargetZ, LastTargetKind, LastLiftedId, LastSkill, LastSpell,
    LastStaticType, CoordZ, Target, CharPosX, CharPosY, CharPosZ, LastObject, LastTarget, Skills, War, Hidden,
    Arun, Delimiter, SpellName, WindowPos, FindWindow, WorkWindow, Random, GetWindow, GetWindowText, MousePos,
    Color, Number, Word, PrintScreen, Year, Month, Day,
    Count
};

inline constexpr std::array<std::string_view, static_cast<size_t>(Reserved::Count)> ReservedWords = {
    "name", "gold", "wght", "armor", "hits", "mana", "stam", "lastmsg", "coordx", "coordy",
    "min", "hour", "sec", "str", "int", "dex", "chardir", "timer", "lastobjectid", "lastobjecttype",
    "lasttargetid", "lasttargetx", "lasttargety", "lasttargetz", "lasttargetkind", "lastliftedid", "lastskill",
    "lastspell", "laststatictype", "coordz", "target", "charposx", "charposy", "charposz", "lastobject",
    "lasttarget", "skills", "war", "hidden", "arun", "delimiter", "spellname", "windowpos", "findwindow",
    "workwindow", "random", "getwindow", "getwindowtext", "mouse_pos", "color", "number", "word",
    "printscreen", "year", "month", "day",
};
static_assert(ReservedWords.size() == 56);

// Index of a lowered word in the list, or -1.
int LookupReserved(std::string_view lowered);

// Whether the word's value comes from the client's memory.
bool IsClientValue(Reserved w);
// Keywords of other commands: removed from a parameter, nothing inserted.
bool HasNoValue(Reserved w);

// Character values in a client's memory. The client link installs the real
// reader; tests install a simulated character.
class ClientValues {
public:
    virtual ~ClientValues() = default;
    // The value as text (numbers in decimal), or no value when it cannot be
    // read. `skill` selects the entry for Reserved::Skills.
    virtual std::optional<std::string> read(Reserved w, int skill, platform::RawProcess process,
                                            int clientVersion) = 0;
    virtual bool write(Reserved w, platform::RawProcess process, int clientVersion, uint32_t value) = 0;
};

// The skills table (50 entries, one or two spellings each) and the spells.
int SkillNumber(std::string_view name);  // -1 when no spelling matches
constexpr int kSkillCount = 50;
constexpr int kSpellCount = 64;
std::string_view SpellName(int number);  // "" outside the table

}  // namespace tamrel

#pragma once
// The reserved words: fixed words that stand for character values read from
// the client, the clock and the running script.
#include <array>
#include <cstdint>
#include <memory>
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

// Character values in a client's memory. The client link installs the
// memory reader; until then reserved words read as -1.
class ClientValues {
public:
    virtual ~ClientValues() = default;

    // What has been read while one line is expanded: each group of values
    // (status block, message, position, each single value) is read at most
    // once per batch.
    class Batch {
    public:
        virtual ~Batch() = default;
    };
    virtual std::unique_ptr<Batch> newBatch() = 0;

    // The value as text (numbers in decimal, unsigned fields unsigned), or
    // no value when it cannot be read. `skill` selects the entry for
    // Reserved::Skills; without a batch everything is read afresh.
    virtual std::optional<std::string> read(Reserved w, int skill, platform::RawProcess process, int clientVersion,
                                            Batch* batch) = 0;
    virtual bool write(Reserved w, platform::RawProcess process, int clientVersion, uint32_t value) = 0;

    // The identifier text in column 1 of the row whose number text (column
    // 0) equals `numberText`, in the last-objects list for lastobjectid and
    // lastobject, in the last-targets list for lasttargetid and lasttarget;
    // no value when no row has that number.
    virtual std::optional<std::string> lookupRecord(Reserved w, std::string_view numberText) = 0;
};

// The skills table (50 entries, one or two spellings each) and the spells.
int SkillNumber(std::string_view name);  // -1 when no spelling matches
std::string_view SkillName(int number);  // its first spelling; "" outside the table
constexpr int kSkillCount = 50;
constexpr int kSpellCount = 64;
std::string_view SpellName(int number);  // "" outside the table

}  // namespace tamrel

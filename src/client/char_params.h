#pragma once
// The character values a client keeps in its memory, by field.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tamrel {

enum class CharField {
    Hits, Str, Stam, Dex, Mana, Int, Gold, Armor, Weight, X, Y, Z, Direction, LastObjectID, LastObjectType,
    LastTargetID, LastTargetX, LastTargetY, LastTargetZ, LastTargetKind, LastLiftedID, LastSkill, LastSpell,
    LastStaticType, Target, War, Hidden, AlwaysRun,
    Count
};
constexpr int kCharFieldCount = static_cast<int>(CharField::Count);
constexpr int kCharSkillCount = 50;

// Name and the range of values a field holds in memory.
struct CharFieldInfo {
    std::string_view name;
    int64_t min;
    int64_t max;
};
const CharFieldInfo& InfoOf(CharField f);

struct CharParams {
    std::string Name;         // Windows-1251, at most 36 bytes in memory
    std::string LastMessage;  // Windows-1251, at most 255 bytes in memory
    std::array<int64_t, kCharFieldCount> values{};
    std::array<int16_t, kCharSkillCount> Skills{};  // tenths of a point

    int64_t operator[](CharField f) const { return values[static_cast<size_t>(f)]; }
    int64_t& operator[](CharField f) { return values[static_cast<size_t>(f)]; }
};

}  // namespace tamrel

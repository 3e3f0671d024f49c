/*
 * Keeps each character field's name and the range of values it can hold in client memory, indexed
 * by the CharField enum. The table rows must follow the enum's order, because InfoOf indexes the
 * table by the enum value. The array has kCharFieldCount entries, and any entries left out would
 * be zero-filled.
 */
#include "client/char_params.h"

namespace tamrel {
namespace {

// Unsigned limits of 8, 16 and 32 bits, with signed 16-bit limits for the last target's
// coordinates and signed 32-bit limits for the position.
constexpr int64_t kU8 = 0xFF, kU16 = 0xFFFF, kU32 = 0xFFFFFFFFLL;
constexpr int64_t kI16Min = -32768, kI16Max = 32767;
constexpr int64_t kI32Min = -2147483648LL, kI32Max = 2147483647LL;

constexpr std::array<CharFieldInfo, kCharFieldCount> kInfo = {{
    {"Hits", 0, kU16}, {"Str", 0, kU16}, {"Stam", 0, kU16}, {"Dex", 0, kU16}, {"Mana", 0, kU16},
    {"Int", 0, kU16}, {"Gold", 0, kU32}, {"Armor", 0, kU16}, {"Weight", 0, kU16},
    {"X", kI32Min, kI32Max}, {"Y", kI32Min, kI32Max}, {"Z", kI32Min, kI32Max}, {"Direction", 0, kU8},
    {"LastObjectID", 0, kU32}, {"LastObjectType", 0, kU32}, {"LastTargetID", 0, kU32},
    {"LastTargetX", kI16Min, kI16Max}, {"LastTargetY", kI16Min, kI16Max}, {"LastTargetZ", kI16Min, kI16Max},
    {"LastTargetKind", 0, kU32}, {"LastLiftedID", 0, kU32}, {"LastSkill", 0, kU32}, {"LastSpell", 0, kU32},
    {"LastStaticType", 0, kU32}, {"Target", 0, kU32}, {"War", 0, 1}, {"Hidden", 0, 1}, {"AlwaysRun", 0, kU32},
}};

}  // namespace

// f must be a real field: Count is one past the last entry.
const CharFieldInfo& InfoOf(CharField f) { return kInfo[static_cast<size_t>(f)]; }

}  // namespace tamrel

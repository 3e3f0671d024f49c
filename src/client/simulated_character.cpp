/*
 * Keeps a character's reserved-word values as text in a map and its skills in an array, both
 * guarded by one mutex, and answers the ClientValues reads and writes from them. Canonical folds
 * alias words to one key before every store or lookup, so a value written through one spelling is
 * read back through the other. Reads and writes fail while reachable_ is false, but set and
 * setSkill still store values then.
 */
#include "client/simulated_character.h"

namespace tamrel {
namespace {

// Words that read the same value.
Reserved Canonical(Reserved w) {
    // Any word not listed maps to itself, so only these five pairs share a map entry.
    switch (w) {
        case Reserved::CharPosX: return Reserved::CoordX;
        case Reserved::CharPosY: return Reserved::CoordY;
        case Reserved::CharPosZ: return Reserved::CoordZ;
        case Reserved::LastObject: return Reserved::LastObjectId;
        case Reserved::LastTarget: return Reserved::LastTargetId;
        default: return w;
    }
}

}  // namespace

SimulatedCharacter::SimulatedCharacter() {
    values_ = {
        {Reserved::Name, "Tamrel"}, {Reserved::Gold, "1234"}, {Reserved::Wght, "120"},
        {Reserved::Armor, "35"}, {Reserved::Hits, "80"}, {Reserved::Mana, "50"}, {Reserved::Stam, "60"},
        {Reserved::LastMsg, "Welcome to the simulated shard"}, {Reserved::CoordX, "1500"},
        {Reserved::CoordY, "1620"}, {Reserved::CoordZ, "0"}, {Reserved::Str, "75"}, {Reserved::Int, "50"},
        {Reserved::Dex, "60"}, {Reserved::CharDir, "0"}, {Reserved::LastObjectId, "0"},
        {Reserved::LastObjectType, "0"}, {Reserved::LastTargetId, "0"}, {Reserved::LastTargetX, "0"},
        {Reserved::LastTargetY, "0"}, {Reserved::LastTargetZ, "0"}, {Reserved::LastTargetKind, "0"},
        {Reserved::LastLiftedId, "0"}, {Reserved::LastSkill, "0"}, {Reserved::LastSpell, "0"},
        {Reserved::LastStaticType, "0"}, {Reserved::Target, "0"}, {Reserved::War, "0"},
        {Reserved::Hidden, "0"}, {Reserved::Arun, "0"},
    };
    // Skill i starts at 300 + 10*i tenths: skill 0 reads "300" and skill 5 reads "350".
    for (int i = 0; i < kSkillCount; ++i) skills_[static_cast<size_t>(i)] = 300 + 10 * i;
}

void SimulatedCharacter::set(Reserved w, std::string value) {
    std::lock_guard lock(mutex_);
    values_[Canonical(w)] = std::move(value);
}

void SimulatedCharacter::setSkill(int number, int tenths) {
    std::lock_guard lock(mutex_);
    // An out-of-range skill number is ignored without notice.
    if (number >= 0 && number < kSkillCount) skills_[static_cast<size_t>(number)] = tenths;
}

void SimulatedCharacter::setReachable(bool reachable) {
    std::lock_guard lock(mutex_);
    reachable_ = reachable;
}

std::optional<std::string> SimulatedCharacter::read(Reserved w, int skill, platform::RawProcess, int) {
    std::lock_guard lock(mutex_);
    if (!reachable_) return std::nullopt;
    // Skills is answered from the array by index, not from the map; an index outside 0 to
    // kSkillCount-1 reads as nothing.
    if (w == Reserved::Skills) {
        if (skill < 0 || skill >= kSkillCount) return std::nullopt;
        return std::to_string(skills_[static_cast<size_t>(skill)]);
    }
    auto it = values_.find(Canonical(w));
    // A word that was never seeded or set reads as nothing.
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SimulatedCharacter::write(Reserved w, platform::RawProcess, int, uint32_t value) {
    std::lock_guard lock(mutex_);
    if (!reachable_) return false;
    // The process and client version are ignored, and the value is stored as decimal text, so
    // writing 7 to CharDir later reads "7"; a word that was not seeded gains an entry.
    values_[Canonical(w)] = std::to_string(value);
    return true;
}

}  // namespace tamrel

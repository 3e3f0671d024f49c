/*
 * Decides whether word 1 of a set line names something set may write: a writable reserved word,
 * the delimiter, an EasyUO value or a prefixed variable.
 */
#include "values/set_target.h"

#include <string>

#include "text/text1251.h"

namespace tamrel {

bool IsWritableReserved(Reserved w) {
    switch (w) {
        case Reserved::CharDir: case Reserved::Timer: case Reserved::LastObjectId: case Reserved::LastObjectType:
        case Reserved::LastTargetId: case Reserved::LastTargetX: case Reserved::LastTargetY:
        case Reserved::LastTargetZ: case Reserved::LastTargetKind: case Reserved::LastLiftedId:
        case Reserved::LastSkill: case Reserved::LastSpell: case Reserved::LastStaticType: case Reserved::Target:
        case Reserved::LastObject: case Reserved::LastTarget: case Reserved::War: case Reserved::Arun:
            return true;
        default:
            return false;
    }
}

bool IsSetTarget(std::string_view first) {
    // Everything from the first dot is dropped before lookup, so "LastTargetId.3" is checked as
    // lasttargetid and passes. A read-only word such as hits fails unless it carries a variable
    // prefix.
    const std::string lowered = LowerLatin(first);
    const std::string bare = lowered.substr(0, lowered.find('.'));
    const int reserved = LookupReserved(bare);
    if (reserved >= 0 && IsWritableReserved(static_cast<Reserved>(reserved))) return true;
    if (bare == "delimiter" || lowered.rfind("easyuo*", 0) == 0) return true;
    return first.size() > 1 && (first[0] == '%' || first[0] == '#' || first[0] == '$');
}

}  // namespace tamrel

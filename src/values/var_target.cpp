#include "values/var_target.h"

#include "text/int_conv.h"
#include "values/slot_values.h"

namespace tamrel {

VarTarget ResolveVarTarget(SlotValues& t, std::string_view name) {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return {nullptr, &t, std::string(name)};
    auto other = t.otherSlot(StrToInt(name.substr(dot + 1)));
    SlotValues* slot = other.get();
    return {std::move(other), slot, std::string(name.substr(0, dot))};
}

}  // namespace tamrel

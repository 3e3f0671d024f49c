#include "values/store_variable.h"

#include <cstdint>

#include "text/faults.h"
#include "text/int_conv.h"
#include "values/slot_values.h"
#include "values/var_store.h"
#include "values/var_target.h"

namespace tamrel {

void StoreVariable(SlotValues& t, std::string_view variable, const std::string& text) {
    const VarTarget target = ResolveVarTarget(t, variable.substr(1));
    VarStore& vars = target.slot->vars();
    if (variable[0] == '#') {
        const auto value = TryStrToInt64(text);
        if (!value) throw EConvertError("'" + text + "' is not a valid integer value");
        const auto number = static_cast<int32_t>(static_cast<uint32_t>(*value));
        const bool created = vars.findOrCreateNum(target.name);
        vars.setNum(target.name, number);
        target.slot->ReportVariable("#" + VarKey(target.name), std::to_string(number), created);
    } else {
        const bool created = vars.findOrCreateStr(target.name);
        vars.setStr(target.name, text);
        target.slot->ReportVariable("$" + VarKey(target.name), text.substr(0, kMaxStringValue), created);
    }
}

}  // namespace tamrel

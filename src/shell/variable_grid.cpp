#include "shell/variable_grid.h"

#include <algorithm>

#include "text/int_conv.h"
#include "engine/scan_thread.h"

namespace tamrel {

void VariableGrid::report(const std::vector<std::string>& gridNames, size_t variableCount, bool showTimer,
                          std::string_view name, std::string_view value) {
    if (name == "timer" && !showTimer) return;
    rows_.resize(variableCount + (showTimer ? 1 : 0));
    const auto place = std::find(gridNames.begin(), gridNames.end(), name);
    if (place == gridNames.end()) return;
    // The timer is the first name; without its row every row moves up one.
    const auto index = static_cast<size_t>(place - gridNames.begin());
    if (!showTimer && index == 0) return;
    const size_t row = showTimer ? index : index - 1;
    if (row >= rows_.size()) return;
    if (rows_[row].name != name) rows_[row].name = name;
    rows_[row].value = value;
}

bool ApplyGridEdit(TScanThread& slot, std::string_view displayName, std::string_view text) {
    if (displayName.size() < 2) return false;
    const std::string_view name = displayName.substr(1);
    if (displayName[0] == '$') {
        if (!slot.Vars.str(name)) return false;
        slot.Vars.setStr(name, text);
        return true;
    }
    if (displayName[0] == '#') {
        const auto value = TryStrToInt(text);
        if (!value || !slot.Vars.num(name)) return false;
        slot.Vars.setNum(name, *value);
        return true;
    }
    return false;
}

}  // namespace tamrel

#include "shell/variable_grid.h"

#include <algorithm>

#include "engine/scan_thread.h"
#include "text/int_conv.h"
#include "text/text1251.h"
#include "values/var_store.h"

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

namespace {

// The slot's display names in the grid's UTF-8.
std::vector<std::string> DisplayNames(const VarStore& vars) {
    std::vector<std::string> names = vars.gridNames();
    for (auto& n : names) n = Utf8From1251(n);
    return names;
}

}  // namespace

void VariableGrid::report(const VarStore& vars, bool showTimer, std::string_view name, std::string_view value) {
    report(DisplayNames(vars), vars.numbers().size() + vars.strings().size(), showTimer, name, value);
}

void VariableGrid::refill(const VarStore& vars, bool showTimer) {
    rows_.clear();
    const auto names = DisplayNames(vars);
    const auto numbers = vars.numbers();
    const auto strings = vars.strings();
    const size_t count = numbers.size() + strings.size();
    for (const auto& v : numbers) report(names, count, showTimer, Utf8From1251("#" + v.name), std::to_string(v.value));
    for (const auto& v : strings) report(names, count, showTimer, Utf8From1251("$" + v.name), Utf8From1251(v.value));
    if (showTimer && !rows_.empty()) rows_[0].name = "timer";
}

bool VariableGrid::commitEdit(TScanThread& slot, size_t row, std::string_view text) {
    if (row >= rows_.size()) return false;
    const std::string name = Cp1251FromUtf8(rows_[row].name);
    const bool changed = ApplyGridEdit(slot, name, Cp1251FromUtf8(text));
    const std::string_view bare = std::string_view(name).substr(name.empty() ? 0 : 1);
    if (name.rfind('#', 0) == 0) {
        if (const auto v = slot.Vars.num(bare)) rows_[row].value = std::to_string(*v);
    } else if (name.rfind('$', 0) == 0) {
        if (const auto v = slot.Vars.str(bare)) rows_[row].value = Utf8From1251(*v);
    }
    return changed;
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

/*
 * Keeps the grid rows of the shown slot. Reports put a name and value at the row their
 * display-name place gives, refill rebuilds every row from the slot's store, and commits write an
 * edited value into the slot and show what it then holds. Names and values are converted between
 * the window's UTF-8 and the store's encoding.
 */
#include "shell/variable_grid.h"

#include "engine/scan_thread.h"
#include "text/int_conv.h"
#include "text/text1251.h"
#include "values/var_store.h"

namespace tamrel {

void VariableGrid::report(std::optional<size_t> place, size_t variableCount, bool showTimer, std::string_view name,
                          std::string_view value) {
    if (name == "timer" && !showTimer) return;
    // The row count follows the current variable count on every report, even one whose name has no
    // place, so the grid grows or shrinks before any value is placed.
    rows_.resize(variableCount + (showTimer ? 1 : 0));
    if (!place) return;
    // The timer is the first name; without its row every row moves up one.
    const size_t index = *place;
    // Example: without the timer row, place 3 goes to row 2 and place 0, the timer's, is dropped.
    if (!showTimer && index == 0) return;
    const size_t row = showTimer ? index : index - 1;
    if (row >= rows_.size()) return;
    if (rows_[row].name != name) rows_[row].name = name;
    rows_[row].value = value;
}

// Names are found by their place in the slot's display names, so a report
// costs the same however many variables the slot has.
void VariableGrid::report(const VarStore& vars, bool showTimer, std::string_view name, std::string_view value) {
    report(vars.gridIndex(Cp1251FromUtf8(name)), vars.scalarCount(), showTimer, name, value);
}

void VariableGrid::refill(const VarStore& vars, bool showTimer) {
    rows_.clear();
    const auto numbers = vars.numbers();
    const auto strings = vars.strings();
    const size_t count = numbers.size() + strings.size();
    for (const auto& v : numbers) {
        const std::string name = "#" + v.name;
        report(vars.gridIndex(name), count, showTimer, Utf8From1251(name), std::to_string(v.value));
    }
    for (const auto& v : strings) {
        const std::string name = "$" + v.name;
        report(vars.gridIndex(name), count, showTimer, Utf8From1251(name), Utf8From1251(v.value));
    }
    // Row 0 gets the timer's name here, but its value stays empty until the timer reports.
    if (showTimer && !rows_.empty()) rows_[0].name = "timer";
}

bool VariableGrid::commitEdit(TScanThread& slot, size_t row, std::string_view text) {
    if (row >= rows_.size()) return false;
    const std::string name = Cp1251FromUtf8(rows_[row].name);
    const bool changed = ApplyGridEdit(slot, name, Cp1251FromUtf8(text));
    // The row then shows the value the store holds, which need not be the typed text.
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
        // Only an existing variable is set; an unknown name or a text that is not an integer
        // leaves the store as it was and returns false.
        if (!value || !slot.Vars.num(name)) return false;
        slot.Vars.setNum(name, *value);
        return true;
    }
    return false;
}

}  // namespace tamrel

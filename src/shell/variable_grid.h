#pragma once
// The variable grid of the main window as data: which row shows which
// variable of the displayed slot, and what an edit of a value does. The
// window draws these rows; script threads report to it through the bridge.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

class TScanThread;
class VarStore;

class VariableGrid {
public:
    struct Row {
        std::string name;   // with its sigil: "#i", "$s", "timer"
        std::string value;
    };

    // A report of the displayed slot. `place` is the name's place among the
    // slot's display names ("timer" first; VarStore::gridIndex), none when
    // it is not among them; `variableCount` counts the slot's numeric and
    // string variables; `showTimer` is the timer display option.
    void report(std::optional<size_t> place, size_t variableCount, bool showTimer, std::string_view name,
                std::string_view value);
    // The same with the slot's own store; names and values in UTF-8, as the
    // engine reports them.
    void report(const VarStore& vars, bool showTimer, std::string_view name, std::string_view value);
    // Rows of every numeric and string variable of a slot that is shown anew;
    // the timer row, when shown, waits for the timer's next report.
    void refill(const VarStore& vars, bool showTimer);
    void clear() { rows_.clear(); }

    // An edit of the value of data row `row` committed in the window: the
    // variable named in the row, in the slot of the selected tab, takes it
    // (see ApplyGridEdit), and the row shows the value the variable holds
    // afterwards. False when no variable changed.
    bool commitEdit(TScanThread& slot, size_t row, std::string_view text);

    // Data rows, without the header row.
    const std::vector<Row>& rows() const { return rows_; }
    // Values can be edited only while there are data rows.
    bool editable() const { return !rows_.empty(); }

private:
    std::vector<Row> rows_;
};

// Commits an edited value of the grid into the slot's variable: a "$" name
// takes the text (cut to 255), a "#" name the text read as an integer (a text
// that is not one is ignored). False when nothing changed.
bool ApplyGridEdit(TScanThread& slot, std::string_view displayName, std::string_view text);

}  // namespace tamrel

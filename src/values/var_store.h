#pragma once
// One slot's variables: numeric (#name), string ($name) and array (%name)
// tables and the names shown in the variable grid. Other slots and the window
// read and write a slot's tables, so every access by name takes the store's
// lock. Each table keeps its variables in the order they were created (the
// order the grid and the listings show) and an index by name beside it.
//
// A numeric variable lives in a cell that stays where it is while the store
// lives, so a script thread may bind a name to its cell once and then read
// and write it with one atomic access each (see NumBinding).
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tamrel {

constexpr size_t kMaxVarName = 255;
constexpr size_t kMaxStringValue = 255;
// No array grows past this many elements (rows x columns): a script that
// asks for more ends with EHeapException instead of exhausting memory.
constexpr size_t kMaxArrayElements = size_t{16} * 1024 * 1024;

struct TNumVar {
    std::string name;
    int32_t value = 0;
};

struct TStrVar {
    std::string name;
    std::string value;
};

struct TvArray {
    std::string name;
    size_t columns = 0;
    std::vector<std::vector<std::string>> rows;  // every row has `columns` elements
};

// The storage of one numeric variable: the value in the low 32 bits of
// `word`, the tag of the run that set it above them. A name keeps its cell
// while the store lives: clear() retags the cells dead, and the same name
// made again takes its old cell under the new tag. So a write through a
// binding, whenever it lands, only ever reaches a variable of the name it
// was bound to.
struct NumCell {
    std::string name;
    uint32_t liveTag = 0;  // the store's tag while the variable exists; under the store's lock
    std::atomic<uint64_t> word{0};
};

// A numeric variable bound to its cell, valid while the cell carries the
// tag: after a clear() every access through an older binding fails.
struct NumBinding {
    NumCell* cell = nullptr;
    uint32_t tag = 0;
};

// A variable name as stored: Latin and Cyrillic letters lowered, cut to 255
// characters. Every place that stores or looks up a name goes through it.
std::string VarKey(std::string_view name);

class VarStore {
public:
    // Lookups take names as written; they are normalised with VarKey.
    std::optional<int32_t> num(std::string_view name) const;
    std::optional<std::string> str(std::string_view name) const;
    bool hasArray(std::string_view name) const;
    // The same for a numeric variable by its stored name (VarKey already
    // applied), as the cached engine keeps it.
    std::optional<int32_t> numByKey(const std::string& key) const;
    bool findOrCreateNumByKey(const std::string& key);
    bool setNumByKey(const std::string& key, int32_t value);
    // Binds an existing numeric variable (by stored name) to its cell; false
    // when there is no such variable.
    bool bindNum(const std::string& key, NumBinding& binding) const;
    // One atomic access through a binding; false (and nothing done) when
    // the binding is empty or stale.
    static bool readBound(const NumBinding& binding, int32_t& value) {
        if (!binding.cell) return false;
        const uint64_t word = binding.cell->word.load(std::memory_order_acquire);
        if (word >> 32 != binding.tag) return false;
        value = static_cast<int32_t>(static_cast<uint32_t>(word));
        return true;
    }
    // A check and a plain store: a clear() between them lets the value
    // land in the dead cell, or in the variable of the same name made since,
    // as a locked write coming that late would; the old tag it leaves makes
    // bindings fall back to the lock until the variable is set again.
    static bool writeBound(const NumBinding& binding, int32_t value) {
        if (!binding.cell) return false;
        if (binding.cell->word.load(std::memory_order_relaxed) >> 32 != binding.tag) return false;
        binding.cell->word.store((uint64_t{binding.tag} << 32) | static_cast<uint32_t>(value),
                                 std::memory_order_release);
        return true;
    }

    // Each returns true when the variable was created by the call.
    bool findOrCreateNum(std::string_view name);
    bool findOrCreateStr(std::string_view name);
    bool setNum(std::string_view name, int32_t value);
    bool setStr(std::string_view name, std::string_view value);  // cut to 255
    // Grows the array to at least row x column (1-based); a new array takes
    // exactly that size.
    bool findOrCreateArray(std::string_view name, size_t row, size_t column);
    bool setElement(std::string_view name, size_t row, size_t column, std::string value);

    // Element (row, column); empty text outside the array; no value when
    // the array does not exist.
    std::optional<std::string> element(std::string_view name, size_t row, size_t column) const;
    // All elements of a row; an empty row outside the array.
    std::optional<std::vector<std::string>> row(std::string_view name, size_t row) const;
    std::optional<TvArray> array(std::string_view name) const;

    std::vector<TNumVar> numbers() const;
    std::vector<TStrVar> strings() const;
    std::vector<TvArray> arrays() const;

    // Names shown in the grid, with their sigils; "timer" first.
    std::vector<std::string> gridNames() const;
    // The place of a name in gridNames(), found by name; none when absent.
    std::optional<size_t> gridIndex(std::string_view displayName) const;
    // Numeric and string variables together, without copying them.
    size_t scalarCount() const;
    void resetGridNames();
    void appendGridName(std::string displayName);

    void clear();

private:
    NumCell* findNum(const std::string& key) const;
    void appendNum(const std::string& key, int32_t value);
    TStrVar* findStr(const std::string& key);
    TvArray* findArray(const std::string& key);
    const TvArray* findArray(const std::string& key) const;
    TvArray& findOrAppendArray(std::string key, bool& created);

    // Positions in the tables by stored name; nothing is ever removed from a
    // table but all of it at once.
    using Index = std::unordered_map<std::string, size_t>;

    mutable std::mutex mutex_;
    // Every name's cell, live or dead, by name; the live ones in creation
    // order; the tag of the live cells.
    std::deque<NumCell> cells_;
    std::unordered_map<std::string, NumCell*> cellIndex_;
    std::vector<NumCell*> numbers_;
    uint32_t tag_ = 1;
    std::vector<TStrVar> strings_;
    std::vector<TvArray> arrays_;
    Index stringIndex_, arrayIndex_;
    std::vector<std::string> gridNames_{"timer"};
    Index gridIndex_{{"timer", 0}};  // first place of each grid name
};

}  // namespace tamrel

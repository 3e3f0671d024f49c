#include "values/var_store.h"

#include <algorithm>

#include "text/faults.h"
#include "text/text1251.h"

namespace tamrel {

std::string VarKey(std::string_view name) {
    return Lower1251(name.substr(0, std::min(name.size(), kMaxVarName)));
}

namespace {

template <class Table>
auto* FindIn(Table& table, const std::unordered_map<std::string, size_t>& index, const std::string& key) {
    const auto it = index.find(key);
    return it == index.end() ? nullptr : &table[it->second];
}

// Appends a variable under a name not in the table yet.
template <class Table, class Var>
auto& AppendTo(Table& table, std::unordered_map<std::string, size_t>& index, Var var) {
    index.emplace(var.name, table.size());
    table.push_back(std::move(var));
    return table.back();
}

constexpr uint32_t kDeadTag = 0;

uint64_t CellWord(uint32_t tag, int32_t value) {
    return (uint64_t{tag} << 32) | static_cast<uint32_t>(value);
}

int32_t CellValue(uint64_t word) { return static_cast<int32_t>(static_cast<uint32_t>(word)); }

}  // namespace

NumCell* VarStore::findNum(const std::string& key) const {
    const auto it = cellIndex_.find(key);
    return it == cellIndex_.end() || it->second->liveTag != tag_ ? nullptr : it->second;
}

void VarStore::appendNum(const std::string& key, int32_t value) {
    NumCell*& cell = cellIndex_[key];
    if (!cell) {
        cell = &cells_.emplace_back();
        cell->name = key;
    }
    cell->liveTag = tag_;
    cell->word.store(CellWord(tag_, value));
    numbers_.push_back(cell);
}

bool VarStore::bindNum(const std::string& key, NumBinding& binding) const {
    std::lock_guard lock(mutex_);
    NumCell* cell = findNum(key);
    if (!cell) return false;
    binding = {cell, tag_};
    return true;
}

TStrVar* VarStore::findStr(const std::string& key) { return FindIn(strings_, stringIndex_, key); }

TvArray* VarStore::findArray(const std::string& key) { return FindIn(arrays_, arrayIndex_, key); }

const TvArray* VarStore::findArray(const std::string& key) const { return FindIn(arrays_, arrayIndex_, key); }

std::optional<int32_t> VarStore::num(std::string_view name) const {
    return numByKey(VarKey(name));
}

std::optional<int32_t> VarStore::numByKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (const NumCell* cell = findNum(key)) return CellValue(cell->word.load());
    return std::nullopt;
}

std::optional<std::string> VarStore::str(std::string_view name) const {
    const std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    if (const TStrVar* v = FindIn(strings_, stringIndex_, key)) return v->value;
    return std::nullopt;
}

bool VarStore::hasArray(std::string_view name) const {
    const std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    return findArray(key) != nullptr;
}

bool VarStore::findOrCreateNum(std::string_view name) { return findOrCreateNumByKey(VarKey(name)); }

bool VarStore::findOrCreateNumByKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (findNum(key)) return false;
    appendNum(key, 0);
    return true;
}

bool VarStore::findOrCreateStr(std::string_view name) {
    std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    if (findStr(key)) return false;
    AppendTo(strings_, stringIndex_, TStrVar{std::move(key), {}});
    return true;
}

bool VarStore::setNum(std::string_view name, int32_t value) { return setNumByKey(VarKey(name), value); }

bool VarStore::setNumByKey(const std::string& key, int32_t value) {
    std::lock_guard lock(mutex_);
    if (NumCell* cell = findNum(key)) {
        cell->word.store(CellWord(tag_, value));  // a live cell carries tag_
        return false;
    }
    appendNum(key, value);
    return true;
}

bool VarStore::setStr(std::string_view name, std::string_view value) {
    std::string key = VarKey(name);
    std::string text(value.substr(0, std::min(value.size(), kMaxStringValue)));
    std::lock_guard lock(mutex_);
    if (TStrVar* v = findStr(key)) {
        v->value = std::move(text);
        return false;
    }
    AppendTo(strings_, stringIndex_, TStrVar{std::move(key), std::move(text)});
    return true;
}

namespace {

void Grow(TvArray& a, size_t rows, size_t columns) {
    const size_t newRows = std::max(rows, a.rows.size());
    const size_t newColumns = std::max(columns, a.columns);
    if (newColumns != 0 && newRows > kMaxArrayElements / newColumns)
        throw EHeapException("array of " + std::to_string(newRows) + " x " + std::to_string(newColumns) +
                             " elements is past the limit");
    if (columns > a.columns) {
        a.columns = columns;
        for (auto& r : a.rows) r.resize(columns);
    }
    if (rows > a.rows.size()) a.rows.resize(rows, std::vector<std::string>(a.columns));
}

}  // namespace

TvArray& VarStore::findOrAppendArray(std::string key, bool& created) {
    created = false;
    if (TvArray* a = findArray(key)) return *a;
    created = true;
    return AppendTo(arrays_, arrayIndex_, TvArray{std::move(key), 0, {}});
}

bool VarStore::findOrCreateArray(std::string_view name, size_t row, size_t column) {
    std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    bool created;
    Grow(findOrAppendArray(std::move(key), created), row, column);
    return created;
}

bool VarStore::setElement(std::string_view name, size_t row, size_t column, std::string value) {
    std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    bool created;
    TvArray& a = findOrAppendArray(std::move(key), created);
    if (row == 0 || column == 0) return created;
    Grow(a, row, column);
    a.rows[row - 1][column - 1] = std::move(value);
    return created;
}

std::optional<std::string> VarStore::element(std::string_view name, size_t row, size_t column) const {
    const std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    const TvArray* a = findArray(key);
    if (!a) return std::nullopt;
    if (row == 0 || column == 0 || row > a->rows.size() || column > a->columns) return std::string();
    return a->rows[row - 1][column - 1];
}

std::optional<std::vector<std::string>> VarStore::row(std::string_view name, size_t row) const {
    const std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    const TvArray* a = findArray(key);
    if (!a) return std::nullopt;
    if (row == 0 || row > a->rows.size()) return std::vector<std::string>();
    return a->rows[row - 1];
}

std::optional<TvArray> VarStore::array(std::string_view name) const {
    const std::string key = VarKey(name);
    std::lock_guard lock(mutex_);
    const TvArray* a = findArray(key);
    if (!a) return std::nullopt;
    return *a;
}

std::vector<TNumVar> VarStore::numbers() const {
    std::lock_guard lock(mutex_);
    std::vector<TNumVar> out;
    out.reserve(numbers_.size());
    for (const NumCell* cell : numbers_) out.push_back({cell->name, CellValue(cell->word.load())});
    return out;
}

std::vector<TStrVar> VarStore::strings() const {
    std::lock_guard lock(mutex_);
    return strings_;
}

std::vector<TvArray> VarStore::arrays() const {
    std::lock_guard lock(mutex_);
    return arrays_;
}

std::vector<std::string> VarStore::gridNames() const {
    std::lock_guard lock(mutex_);
    return gridNames_;
}

std::optional<size_t> VarStore::gridIndex(std::string_view displayName) const {
    std::lock_guard lock(mutex_);
    const auto it = gridIndex_.find(std::string(displayName));
    if (it == gridIndex_.end()) return std::nullopt;
    return it->second;
}

size_t VarStore::scalarCount() const {
    std::lock_guard lock(mutex_);
    return numbers_.size() + strings_.size();
}

void VarStore::resetGridNames() {
    std::lock_guard lock(mutex_);
    gridNames_.assign(1, "timer");
    gridIndex_ = {{"timer", 0}};
}

void VarStore::appendGridName(std::string displayName) {
    std::lock_guard lock(mutex_);
    gridIndex_.emplace(displayName, gridNames_.size());  // a repeated name keeps its first place
    gridNames_.push_back(std::move(displayName));
}

void VarStore::clear() {
    std::lock_guard lock(mutex_);
    // Bindings made before now must fail from here on.
    for (NumCell* cell : numbers_) cell->word.store(CellWord(kDeadTag, 0));
    numbers_.clear();
    if (++tag_ == kDeadTag) ++tag_;
    strings_.clear();
    arrays_.clear();
    stringIndex_.clear();
    arrayIndex_.clear();
}

}  // namespace tamrel

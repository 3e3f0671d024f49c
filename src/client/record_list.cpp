#include "client/record_list.h"

#include <cstdio>

#include "text/int_conv.h"

namespace tamrel {
namespace {

// Cuts the item up to the next "," from a text; no value when none is left.
std::optional<std::string> TakeItem(std::string& text) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::string item = text.substr(0, comma);
    text.erase(0, comma + 1);
    return item;
}

std::string StripCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

std::string IdentifierText(uint32_t id, bool hex) {
    if (!hex) return std::to_string(id);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0%08X", id);
    return buffer;
}

RecordList::RecordList() : rows_(1) {}

void RecordList::fill(const ListText& text, bool hex) {
    std::vector<RecordRow> rows(1);
    std::string numbers = text.numbers, values = text.values, descriptions = text.descriptions;
    for (;;) {
        auto number = TakeItem(numbers);
        if (!number) break;
        std::string value = TakeItem(values).value_or("");
        std::string description = TakeItem(descriptions).value_or("");
        RecordRow row;
        if (auto n = TryStrToInt(*number)) row.number = std::to_string(*n);
        if (value.size() > 1 && value[0] == '0' && value[1] != 'x' && value[1] != 'X') value.insert(0, "0x");
        if (auto v = TryStrToInt64(value)) row.identifier = IdentifierText(static_cast<uint32_t>(*v), hex);
        row.description = std::move(description);
        // A row is appended only once the first row has a number.
        if (!rows.front().number.empty()) {
            if (rows.size() >= static_cast<size_t>(kMaxRecords)) break;
            rows.emplace_back();
        }
        rows.back() = std::move(row);
    }
    std::lock_guard lock(mutex_);
    rows_ = std::move(rows);
}

ListText RecordList::text() const {
    std::lock_guard lock(mutex_);
    ListText t{"", "", ""};
    for (const auto& r : rows_) {
        t.numbers += r.number + ",";
        t.values += r.identifier + ",";
        t.descriptions += r.description + ",";
    }
    return t;
}

std::vector<RecordRow> RecordList::rows() const {
    std::lock_guard lock(mutex_);
    return rows_;
}

std::optional<std::string> RecordList::lookup(std::string_view number) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : rows_)
        if (r.number == number) return r.identifier;
    return std::nullopt;
}

std::optional<ListText> ParseTableFile(std::string_view bytes) {
    std::string lines[3];
    for (auto& line : lines) {
        if (bytes.empty()) return std::nullopt;
        const size_t end = bytes.find('\n');
        line = StripCr(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    return ListText{lines[0], lines[1], lines[2]};
}

std::string TableFileText(const ListText& text) {
    return text.numbers + "\r\n" + text.values + "\r\n" + text.descriptions + "\r\n";
}

}  // namespace tamrel

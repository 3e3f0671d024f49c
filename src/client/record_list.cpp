/*
 * Keeps the numbered identifier list as rows and converts it to and from its three column texts
 * and the table file. ItemCursor splits a column: each item ends at a comma, and text after the
 * last comma is dropped. fill normalizes numbers and identifiers into a new row vector without the
 * lock, then swaps it in under the mutex; the readers and replace hold the mutex for their whole
 * work. ParseTableFile checks a file's three lines before they reach fill, and TableFileText
 * writes them back with CRLF endings.
 */
#include "client/record_list.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "text/int_conv.h"

namespace tamrel {
namespace {

// The items of a column text one after another: each is followed by ",";
// text after the last "," is no item. Walks the text once.
class ItemCursor {
public:
    explicit ItemCursor(std::string_view text) : text_(text) {}
    // "5,,x" yields "5", then "", then none: "x" has no comma after it.
    std::optional<std::string> next() {
        const size_t comma = text_.find(',', from_);
        if (comma == std::string_view::npos) return std::nullopt;
        std::string item(text_.substr(from_, comma - from_));
        from_ = comma + 1;
        return item;
    }

private:
    std::string_view text_;
    size_t from_ = 0;
};

// Removes one trailing CR, so a CRLF file split on LF gives the same lines as an LF file.
std::string StripCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

std::string IdentifierText(uint32_t id, bool hex) {
    if (!hex) return std::to_string(id);
    // Room for the nine characters and the NUL: 0x1A2B becomes "000001A2B".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0%08X", id);
    return buffer;
}

RecordList::RecordList() : rows_(1) {}

void RecordList::fill(const ListText& text, bool hex) {
    std::vector<RecordRow> rows(1);
    ItemCursor numbers(text.numbers), values(text.values), descriptions(text.descriptions);
    for (;;) {
        // The numbers column drives the loop; a missing value or description becomes empty.
        auto number = numbers.next();
        if (!number) break;
        std::string value = values.next().value_or("");
        std::string description = descriptions.next().value_or("");
        RecordRow row;
        // A number that does not parse leaves the row's number empty; one that does is printed
        // back by std::to_string.
        if (auto n = TryStrToInt(*number)) row.number = std::to_string(*n);
        // A leading 0 not followed by x marks hexadecimal, so "0000012AB" becomes "0x0000012AB"; a
        // lone "0" stays decimal.
        if (value.size() > 1 && value[0] == '0' && value[1] != 'x' && value[1] != 'X') value.insert(0, "0x");
        if (auto v = TryStrToInt64(value)) row.identifier = IdentifierText(static_cast<uint32_t>(*v), hex);
        row.description = std::move(description);
        // A row is appended only once the first row has a number.
        if (!rows.front().number.empty()) {
            // While the first row has no number, each new row overwrites it, so leading rows with
            // unparsable numbers are lost. The cap drops every item past kMaxRecords rows.
            if (rows.size() >= static_cast<size_t>(kMaxRecords)) break;
            rows.emplace_back();
        }
        rows.back() = std::move(row);
    }
    // Locked only for the swap, so readers wait only for the move, not the parse.
    std::lock_guard lock(mutex_);
    rows_ = std::move(rows);
}

// The constant list of one empty row gives "," in each text, the ListText defaults.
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

void RecordList::replace(std::vector<RecordRow> rows) {
    if (rows.empty()) rows.emplace_back();
    std::lock_guard lock(mutex_);
    rows_ = std::move(rows);
}

// Exact text match, first row wins; fill's rows hold std::to_string's printing of each number, so
// a query has to match that printing.
std::optional<std::string> RecordList::lookup(std::string_view number) const {
    std::lock_guard lock(mutex_);
    for (const auto& r : rows_)
        if (r.number == number) return r.identifier;
    return std::nullopt;
}

namespace {

// The items of a column text: each followed by ","; text after the last ","
// is no item (the list drops it too).
std::vector<std::string> Items(std::string_view text) {
    std::vector<std::string> items;
    ItemCursor cursor(text);
    while (auto item = cursor.next()) items.push_back(std::move(*item));
    return items;
}

std::optional<std::string> TableLineProblem(int line, const std::vector<std::string>& items) {
    for (const auto& item : items) {
        if (item.empty()) continue;  // an empty cell is an empty row's
        if (line == 1 && !TryStrToInt(item)) return "the record number '" + item + "' is not an integer";
        if (line == 2) {
            std::string value = item;
            if (value.size() > 1 && value[0] == '0' && value[1] != 'x' && value[1] != 'X') value.insert(0, "0x");
            const auto v = TryStrToInt64(value);
            if (!v) return "the identifier '" + item + "' is not a number";
            if (*v < 0 || *v > 0xFFFFFFFFll) return "the identifier '" + item + "' is out of range";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ListText> ParseTableFile(std::string_view bytes, std::string& error) {
    std::string lines[3];
    for (int i = 0; i < 3; ++i) {
        if (bytes.empty()) {
            error = "line " + std::to_string(i + 1) + ": a table file has three lines";
            return std::nullopt;
        }
        const size_t end = bytes.find('\n');
        lines[i] = StripCr(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (lines[i].find('\0') != std::string::npos) {
            error = "line " + std::to_string(i + 1) + ": a NUL character";
            return std::nullopt;
        }
    }
    // The count first: a table far too long is refused before any of it is
    // split or checked.
    const auto records = static_cast<size_t>(std::count(lines[0].begin(), lines[0].end(), ','));
    if (records > static_cast<size_t>(kMaxRecords)) {
        error = "line 1: " + std::to_string(records) + " records, more than " + std::to_string(kMaxRecords);
        return std::nullopt;
    }
    const std::vector<std::string> columns[3] = {Items(lines[0]), Items(lines[1]), Items(lines[2])};
    for (int i = 0; i < 3; ++i) {
        if (auto why = TableLineProblem(i + 1, columns[i])) {
            error = "line " + std::to_string(i + 1) + ": " + *why;
            return std::nullopt;
        }
    }
    for (int i = 1; i < 3; ++i) {
        if (columns[i].size() != columns[0].size()) {
            error = "line " + std::to_string(i + 1) + ": " + std::to_string(columns[i].size()) + " items for " +
                    std::to_string(columns[0].size()) + " record numbers";
            return std::nullopt;
        }
    }
    // The lines go back as read, not normalized; fill normalizes them.
    return ListText{lines[0], lines[1], lines[2]};
}

std::string TableFileText(const ListText& text) {
    // Every line ends with CRLF, which ParseTableFile strips again.
    return text.numbers + "\r\n" + text.values + "\r\n" + text.descriptions + "\r\n";
}

}  // namespace tamrel

#pragma once
// A numbered list of identifiers (the last-objects or last-targets list):
// rows of record number, identifier and description, all text. Scripts
// refer to a record by its number; the window edits the rows. Safe to read
// from script threads while the window edits it.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

struct RecordRow {
    std::string number;      // column 0, decimal text
    std::string identifier;  // column 1: decimal, or "0" + eight hex digits
    std::string description; // column 2
};

// The stored form: three texts, one per column, each cell followed by ",".
struct ListText {
    std::string numbers = ",";
    std::string values = ",";
    std::string descriptions = ",";
};

constexpr int kMaxRecords = 550;

class RecordList {
public:
    RecordList();  // one empty row: a list never has zero rows

    // Rebuilds the list from its stored form, identifiers shown in
    // hexadecimal or decimal. Items past the shortest text are dropped.
    void fill(const ListText& text, bool hex);
    ListText text() const;
    std::vector<RecordRow> rows() const;
    // Puts edited rows in place; no rows becomes one empty row.
    void replace(std::vector<RecordRow> rows);

    // The identifier text of the row whose number text equals `number`.
    std::optional<std::string> lookup(std::string_view number) const;

private:
    mutable std::mutex mutex_;
    std::vector<RecordRow> rows_;
};

// A table file (".tbl"): the three texts of ListText on its first three
// lines. A malformed table has no value and `error` says "line N: why":
// fewer than three lines, a NUL character, columns of different lengths, a
// record number that is not a 32-bit integer, an identifier that is not a
// number from 0 to 4294967295 (decimal, or hexadecimal after a leading 0),
// or more than kMaxRecords records.
std::optional<ListText> ParseTableFile(std::string_view bytes, std::string& error);
std::string TableFileText(const ListText& text);

// An identifier in the list's display form ("0" + eight upper-case hex
// digits, or unsigned decimal).
std::string IdentifierText(uint32_t id, bool hex);

}  // namespace tamrel

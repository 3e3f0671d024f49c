/*
 * Edits, loads and stores the rows of a RecordList. Every change copies rows(), changes the copy
 * and hands it back with replace(), so a refused edit leaves the list untouched. Identifiers are
 * parsed leniently and rewritten in hex or signed decimal. The same three-text form (numbers,
 * values, descriptions) moves the list to and from table files and to and from the "Script"
 * settings section.
 */
#include "shell/object_lists.h"

#include "platform/small_files.h"
#include "text/int_conv.h"

namespace tamrel {
namespace {

// A cell's identifier: "0" + digits is hexadecimal, else decimal.
std::optional<int64_t> IdentifierValue(std::string value) {
    // For example, "0FF" becomes "0x0FF" (255), "0x10" is left alone, and a lone "0" stays
    // decimal.
    if (value.size() > 1 && value[0] == '0' && value[1] != 'x' && value[1] != 'X') value.insert(0, "0x");
    return TryStrToInt64(value);
}

// Going through int32_t shows identifiers at or above 0x80000000 as negatives; 0xFFFFFFFF gives
// "-1".
std::string SignedText(uint32_t id) { return std::to_string(static_cast<int32_t>(id)); }

}  // namespace

std::optional<size_t> AddRecord(RecordList& list) {
    auto rows = list.rows();
    // A single row without a number is the empty placeholder; Add numbers it instead of appending
    // a second row.
    if (rows.size() == 1 && rows.front().number.empty()) {
        rows.front().number = "1";
        list.replace(std::move(rows));
        return 0;
    }
    const auto last = TryStrToInt(rows.back().number);
    // The new number follows the last row's number; a last number that does not parse counts as 0,
    // so the new row becomes "1".
    const int64_t next = static_cast<int64_t>(last.value_or(0)) + 1;
    // Refused both when the number would pass kMaxRecords and when the row count has reached it.
    if (next > kMaxRecords || rows.size() >= static_cast<size_t>(kMaxRecords)) return std::nullopt;
    rows.push_back({std::to_string(next), "", ""});
    list.replace(std::move(rows));
    return list.rows().size() - 1;
}

size_t DeleteRecord(RecordList& list, size_t row) {
    auto rows = list.rows();
    // An out-of-range row changes nothing, and the last row stays selected.
    if (row >= rows.size()) return rows.size() - 1;
    if (rows.size() == 1) {
        rows.front().number.clear();
        rows.front().identifier.clear();
    } else {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
    }
    const size_t count = rows.size();
    list.replace(std::move(rows));
    // The selection stays on the same index unless the deleted row was the last; for example,
    // deleting row 2 of 3 leaves two rows and selects row 1.
    return row < count ? row : count - 1;
}

void ClearRecords(RecordList& list) { list.replace({}); }

void NumberFirstRecord(RecordList& list) {
    auto rows = list.rows();
    if (rows.size() != 1 || !rows.front().number.empty()) return;
    rows.front().number = "1";
    list.replace(std::move(rows));
}

void RewriteIdentifiers(RecordList& list, bool hex) {
    auto rows = list.rows();
    for (auto& r : rows) {
        const auto v = IdentifierValue(r.identifier);
        // Both signed and unsigned 32-bit forms are accepted; casting to uint32_t turns -1 into
        // 0xFFFFFFFF, so the two forms convert back and forth.
        if (!v || *v < INT32_MIN || *v > UINT32_MAX) continue;
        const auto id = static_cast<uint32_t>(*v);
        r.identifier = hex ? IdentifierText(id, true) : SignedText(id);
    }
    list.replace(std::move(rows));
}

void StoreReadIdentifier(RecordList& list, size_t row, std::optional<uint32_t> id, bool hex) {
    auto rows = list.rows();
    if (row >= rows.size()) return;
    rows[row].identifier = id ? IdentifierText(*id, hex) : "error";
    list.replace(std::move(rows));
}

void ClearDescription(RecordList& list, size_t row) { SetDescription(list, row, ""); }

bool SetDescription(RecordList& list, size_t row, std::string_view text) {
    // The comma test comes before the row test, so a text with a comma is refused even for a valid
    // row.
    if (text.find(',') != std::string_view::npos) return false;
    auto rows = list.rows();
    if (row >= rows.size()) return false;
    rows[row].description = std::string(text);
    list.replace(std::move(rows));
    return true;
}

std::optional<std::string> LoadTable(platform::Files& files, std::string_view path, RecordList& list, bool hex) {
    std::string error;
    const auto bytes = platform::ReadSmallFile(files, path, error);
    // The error text filled in by the read or by the parse is returned, and the list is filled
    // only after both succeed.
    if (!bytes) return error;
    const auto text = ParseTableFile(*bytes, error);
    if (!text) return error;
    list.fill(*text, hex);
    return std::nullopt;
}

bool SaveTable(platform::Files& files, std::string_view path, const RecordList& list) {
    return files.write(path, TableFileText(list.text()));
}

namespace {

struct ListKeys {
    const char* numbers;
    const char* values;
    const char* descriptions;
};

ListKeys KeysOf(ListKind kind) {
    // Any kind other than Objects uses the target keys.
    if (kind == ListKind::Objects) return {"LastObjectNum", "LastObject", "LastObjectDesc"};
    return {"LastTargetNum", "LastTarget", "LastTargetDesc"};
}

}  // namespace

void LoadListFromSettings(const SettingsModel& settings, ListKind kind, RecordList& list) {
    const ListKeys k = KeysOf(kind);
    // Whether identifiers appear in hex follows the ShowHex setting.
    list.fill({settings.text("Script", k.numbers), settings.text("Script", k.values),
               settings.text("Script", k.descriptions)},
              settings.get(key::ShowHex));
}

void StoreListInSettings(SettingsModel& settings, ListKind kind, const RecordList& list) {
    const ListKeys k = KeysOf(kind);
    const ListText text = list.text();
    settings.setText("Script", k.numbers, text.numbers);
    settings.setText("Script", k.values, text.values);
    settings.setText("Script", k.descriptions, text.descriptions);
}

}  // namespace tamrel

#pragma once
// The object and target lists of the character panel: the edits its grids
// make to a RecordList (the same lists scripts look records up in), their
// table files and their settings keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "client/record_list.h"
#include "platform/platform.h"
#include "shell/settings_schema.h"

namespace tamrel {

// The row Add made (to be read from the client), or none when the list
// already holds its last record number.
std::optional<size_t> AddRecord(RecordList& list);
// Removes a row; the only row loses its number and identifier instead. The
// row to select afterwards.
size_t DeleteRecord(RecordList& list, size_t row);
// One row with three empty cells.
void ClearRecords(RecordList& list);
// The only row, when it has no number, becomes record "1".
void NumberFirstRecord(RecordList& list);
// Column 1 of every row in the display form: "0" + eight hex digits, or
// signed decimal. Cells that are no number are left as they are.
void RewriteIdentifiers(RecordList& list, bool hex);
// The identifier read from the client into a row ("error" when the read
// failed).
void StoreReadIdentifier(RecordList& list, size_t row, std::optional<uint32_t> id, bool hex);
void ClearDescription(RecordList& list, size_t row);
// Every stored form separates cells with ",": a description holding one
// would become two cells and shift the descriptions of every later row, so
// it is refused (false) and the row keeps its old text.
bool SetDescription(RecordList& list, size_t row, std::string_view text);

// Reads a ".tbl" file into the list; the reason when it cannot (the list
// is then unchanged).
std::optional<std::string> LoadTable(platform::Files& files, std::string_view path, RecordList& list, bool hex);
// Writes the list's three lines; false when the file could not be written
// (an old file stays whole).
bool SaveTable(platform::Files& files, std::string_view path, const RecordList& list);

enum class ListKind { Objects, Targets };
// The settings keys of a list: LastObjectNum / LastObject / LastObjectDesc
// and the same for LastTarget.
void LoadListFromSettings(const SettingsModel& settings, ListKind kind, RecordList& list);
void StoreListInSettings(SettingsModel& settings, ListKind kind, const RecordList& list);

}  // namespace tamrel

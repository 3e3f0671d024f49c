/*
 * Runs the load_array and save_array commands. ReadParams splits the command line into the array
 * name, the file name and the numbers between them. StartAt and CountAt read those numbers and
 * fall back to defaults. LoadArray reads the file, cuts each line at tabs and stores the fields
 * into 1-based array rows and columns through the variable store. SaveArray writes a range of rows
 * and columns back as tab-ended fields on CRLF lines. A file that fails to open or write throws
 * EInOutError.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "values/array_files.h"

#include "text/faults.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/expand_params.h"
#include "values/slot_values.h"
#include "values/var_store.h"

namespace tamrel {
namespace {

struct ArrayFileParams {
    std::string array;  // lower-case, without "%"
    std::string file;   // lower-case
    std::vector<std::string> numbers;  // the parameters between them
};

// Parameters are counted from the end: the last non-empty one is the file;
// with the array name alone, the name is the file name too. Words 2 to 4
// are expanded, later ones are taken as written (no hexadecimal reading of
// a leading zero either).
ArrayFileParams ReadParams(SlotValues& t, std::string_view line, int maxWords) {
    std::vector<std::string> words;
    for (int n = 1; n <= maxWords; ++n)
        words.push_back(n >= 2 && n <= 4 ? ExpandParams(t, line, n) : SplitWord(line, n));
    // `last` is the index of the last non-empty word. Example: "%a 2 3 data.txt" gives last = 3,
    // file "data.txt", and numbers "2" and "3".
    int last = 0;
    for (int i = 0; i < maxWords; ++i)
        if (!words[static_cast<size_t>(i)].empty()) last = i;
    ArrayFileParams p;
    p.array = Lower1251(words[0]);
    if (!p.array.empty() && p.array[0] == '%') p.array.erase(0, 1);
    p.file = last == 0 ? p.array : Lower1251(words[static_cast<size_t>(last)]);
    for (int i = 1; i < last; ++i) p.numbers.push_back(words[static_cast<size_t>(i)]);
    return p;
}

// A start (1 when missing, not a number, or below 1).
size_t StartAt(const std::vector<std::string>& numbers, size_t i) {
    if (i >= numbers.size()) return 1;
    const auto v = TryStrToInt(numbers[i]);
    return v && *v >= 1 ? static_cast<size_t>(*v) : 1;
}

// A count (-1, meaning all, when missing, not a number, or 0 or less).
long CountAt(const std::vector<std::string>& numbers, size_t i) {
    if (i >= numbers.size()) return -1;
    const auto v = TryStrToInt(numbers[i]);
    return v && *v > 0 ? *v : -1;
}

}  // namespace

void LoadArray(SlotValues& t, std::string_view line) {
    const ArrayFileParams p = ReadParams(t, line, 8);
    // The number order for loading is array row, array column, file line, file field, line count,
    // field count.
    const size_t arrayX = StartAt(p.numbers, 0), arrayY = StartAt(p.numbers, 1);
    const size_t fileX = StartAt(p.numbers, 2), fileY = StartAt(p.numbers, 3);
    long countX = CountAt(p.numbers, 4);
    const long countY = CountAt(p.numbers, 5);

    const auto bytes = t.platform().files().read(p.file);
    if (!bytes) throw EInOutError("cannot open the array file '" + Utf8From1251(p.file) + "'");
    const std::vector<std::string> lines = SplitScriptText(*bytes);

    t.vars().findOrCreateArray(p.array, 0, 0);
    size_t row = arrayX;
    // File lines are 0-based here and array rows 1-based. Each line read fills the next row. A
    // count of -1 never reaches 0, so every remaining line is read.
    for (size_t i = fileX - 1; i < lines.size() && countX != 0; ++i, ++row) {
        if (countX > 0) --countX;
        std::string line = lines[i];
        // The added tab lets a last field with no tab of its own still be cut. An empty line gives
        // no fields.
        if (!line.empty() && line.back() != '\t') line += '\t';
        std::vector<std::string> fields;
        size_t from = 0, skipped = 0;
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1) {
            // The first fileY - 1 fields of the line are skipped.
            if (skipped < fileY - 1) {
                ++skipped;
                continue;
            }
            if (countY >= 0 && fields.size() >= static_cast<size_t>(countY)) break;
            fields.push_back(line.substr(from, tab - from));
        }
        // The second number is the last column the row's fields reach. Example: arrayY = 2 with
        // three fields gives 4, for columns 2 to 4.
        t.vars().findOrCreateArray(p.array, row, arrayY - 1 + fields.size());
        for (size_t f = 0; f < fields.size(); ++f) t.vars().setElement(p.array, row, arrayY + f, std::move(fields[f]));
    }
}

void SaveArray(SlotValues& t, std::string_view line) {
    const ArrayFileParams p = ReadParams(t, line, 6);
    // The number order for saving is array row, array column, row count, field count.
    const size_t arrayX = StartAt(p.numbers, 0), arrayY = StartAt(p.numbers, 1);
    const long countX = CountAt(p.numbers, 2), countY = CountAt(p.numbers, 3);

    auto& files = t.platform().files();
    std::string path = p.file;
    // A bare name, with no slash, backslash or colon, is put in the Scripts folder under the
    // program folder. LoadArray opens its name as given.
    if (path.find_first_of("\\/:") == std::string::npos)
        path = files.programFolder() + files.separator() + "Scripts" + files.separator() + path;

    std::string out;
    // When there is no such array, an empty file is written.
    if (auto array = t.vars().array(p.array)) {
        long written = 0;
        // Rows and columns are 1-based. Example: arrayX = 2 and countX = 3 on ten rows write rows
        // 2, 3 and 4.
        for (size_t r = arrayX; r <= array->rows.size() && (countX < 0 || written < countX); ++r, ++written) {
            const auto& row = array->rows[r - 1];
            long fields = 0;
            for (size_t c = arrayY; c <= array->columns && (countY < 0 || fields < countY); ++c, ++fields) {
                out += row[c - 1];
                out += '\t';
            }
            out += "\r\n";
        }
    }
    if (!files.write(path, out)) throw EInOutError("cannot write the array file '" + Utf8From1251(path) + "'");
}

}  // namespace tamrel

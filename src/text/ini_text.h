#pragma once
// The lines of an INI text: "[Section]" headers and "key=value" entries.
// Blank lines and lines starting with ";" or "#" are skipped. Section and
// key names keep their spelling; callers compare them as they need.
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

struct IniEntry {
    int line = 0;  // 1-based line number in the text
    std::string section;
    std::string key;    // trimmed
    std::string value;  // trimmed
};

struct IniParse {
    std::vector<IniEntry> entries;
    std::vector<std::string> sections;  // in order of appearance
    std::string error;                  // "line N: ..." for the first malformed line; empty when none
};

IniParse ParseIniText(std::string_view text);

}  // namespace tamrel

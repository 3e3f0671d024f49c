/*
 * Reads INI text in one pass. Each line is cut at its ending, trimmed, classed as a comment, a
 * header or an entry, and handed to take. The section name and every IniLine view point into the
 * caller's text, so they are valid only while that text lives. The last header's name goes with
 * every entry until the next header.
 */
#include "text/ini_text.h"

namespace tamrel {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string LineError(int number, const char* why) { return "line " + std::to_string(number) + ": " + why; }

}  // namespace

std::string ReadIni(std::string_view text, const IniRules& rules, const std::function<bool(const IniLine&)>& take) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string_view section;
    bool inSection = false;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view raw = text.substr(0, end);
        if (end == std::string_view::npos) text = {};
        else text.remove_prefix(end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1));
        // Blank and comment lines are counted too, so the numbers match the lines of the file.
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';' || (rules.hashComments && line.front() == '#')) continue;
        if (line.front() == '[') {
            // Under non-strict rules a "[" line without its "]" falls through and is read as an
            // entry, so "[a=b" gives the key "[a".
            if (line.back() == ']' && line.size() >= 2) {
                section = Trim(line.substr(1, line.size() - 2));
                inSection = true;
                if (rules.strict && section.empty()) return LineError(number, "a section header is written [Name]");
                IniLine header;
                header.number = number;
                header.header = true;
                header.section = section;
                // A false from take stops the reading with an empty result, the same as reaching
                // the end.
                if (!take(header)) return {};
                continue;
            }
            if (rules.strict) return LineError(number, "a section header is written [Name]");
        }
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view() : TrimEnd(line.substr(0, eq));
        // This catches a line with no "=" at all or nothing before it, as "=5".
        if (key.empty()) {
            if (rules.strict) return LineError(number, "expected key=value");
            continue;
        }
        if (!inSection) {  // no section holds it
            if (rules.strict) return LineError(number, "an entry before the first section");
            continue;
        }
        IniLine entry;
        entry.number = number;
        entry.section = section;
        entry.key = key;
        // The end of the value was trimmed with the line; its start is kept unless trimValueStart
        // is set.
        entry.value = line.substr(eq + 1);
        if (rules.trimValueStart) entry.value = Trim(entry.value);
        if (!take(entry)) return {};
    }
    return {};
}

}  // namespace tamrel

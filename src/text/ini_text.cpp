#include "text/ini_text.h"

namespace tamrel {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

IniParse ParseIniText(std::string_view text) {
    IniParse out;
    // A UTF-8 byte order mark before the first line is not part of it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string section;
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.back() != ']' || line.size() < 3) {
                out.error = "line " + std::to_string(number) + ": a section header is written [Name]";
                return out;
            }
            section = std::string(Trim(line.substr(1, line.size() - 2)));
            out.sections.push_back(section);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos || Trim(line.substr(0, eq)).empty()) {
            out.error = "line " + std::to_string(number) + ": expected key=value";
            return out;
        }
        if (section.empty()) {
            out.error = "line " + std::to_string(number) + ": an entry before the first section";
            return out;
        }
        out.entries.push_back(
            {number, section, std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))});
    }
    return out;
}

}  // namespace tamrel

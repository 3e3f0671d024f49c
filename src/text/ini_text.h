#pragma once
// The one reader of INI text, for the settings file and the simulated
// client's profiles: "[Section]" headers and "key=value" entries, one a
// line. Lines end with CR LF, LF or CR alone; a UTF-8 byte-order mark before
// the first line is not part of it; blank lines and lines starting with ";"
// are comments. Names keep their spelling: callers compare them as they need.
// The two files differ in three ways, which IniRules names:
//
//     ReadIni(text, IniRules::SettingsFile(), [&](const IniLine& l) { ...; return true; });
//     std::string error = ReadIni(text, IniRules::Profile(), take);  // "line N: why"
#include <functional>
#include <string>
#include <string_view>

namespace tamrel {

struct IniRules {
    // A line starting with "#" is a comment. In the settings file "#Key=1"
    // is a key, as Windows' own INI functions read it.
    bool hashComments = false;
    // Blanks after "=" are dropped. The settings file keeps a value as it
    // stands after "=" (blanks at the end of a line are never part of it).
    bool trimValueStart = false;
    // A line that is neither a header nor holds "=" with a key before it, a
    // "[" line without its "]", and an entry before the first header are
    // errors that end the reading. The settings file passes over them, as
    // Windows does.
    bool strict = false;

    static IniRules SettingsFile() { return {}; }
    static IniRules Profile() { return {true, true, true}; }
};

struct IniLine {
    int number = 0;         // counted from 1
    bool header = false;    // a "[Section]" line: `section` is its name
    std::string_view section;  // trimmed; empty before the first header
    std::string_view key;      // trimmed; empty for a header
    std::string_view value;
};

// Hands every header and entry of `text` to `take`, in order. Stops at the
// first malformed line under strict rules and returns "line N: why", or
// when `take` returns false; returns empty otherwise. Time and memory are
// linear in the text: a caller that finds a bad entry stops at once.
std::string ReadIni(std::string_view text, const IniRules& rules, const std::function<bool(const IniLine&)>& take);

}  // namespace tamrel

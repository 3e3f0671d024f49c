/*
 * Holds the pure rules of Help and About and one stateful toggle. These cover document resource
 * numbers, a numeric version marker compared with the stored one, Markdown flattened line by line
 * for an edit control, and the choice of where focus goes.
 */
#include "shell/help_tools.h"

namespace tamrel {

int HelpDocumentId(HelpDocument document, int languageBase) {
    const int number = document == HelpDocument::History ? 1 : 2;
    // Any other language base reads the Russian documents, so Manual is 2 there and 12 with
    // English.
    const bool english = languageBase == 1000 || languageBase == 3000;
    return english ? number + 10 : number;
}

int VersionMarker(std::string_view version) {
    long long digits = 0;
    int dots = 0, count = 0;
    for (char c : version) {
        if (c == '.') {
            // A second dot, or a dot before any digit, means the text is no version; "2.12"
            // collects 212 and gives 21200.
            if (++dots > 1 || count == 0) return 0;
            continue;
        }
        if (c < '0' || c > '9') return 0;
        digits = digits * 10 + (c - '0');
        if (++count > 7) return 0;  // keeps the marker within 32 bits
    }
    if (count == 0 || dots != 1 || version.back() == '.') return 0;
    return static_cast<int>(digits * 100);
}

// A stored 0, which is below every valid version's marker, makes About show.
bool AboutDueAtStart(int storedMarker) { return VersionMarker(kProgramVersion) > storedMarker; }

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A line that begins a block of its own rather than continuing a paragraph.
bool StartsBlock(std::string_view line) {
    if (StartsWith(line, "#") || StartsWith(line, "|") || StartsWith(line, "- ") || StartsWith(line, "* ")) return true;
    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    return digits > 0 && StartsWith(line.substr(digits), ". ");
}

}  // namespace

std::string DocumentForDisplay(std::string_view markdown) {
    std::string out;
    out.reserve(markdown.size() + markdown.size() / 8);
    bool code = false, joinable = false, first = true;
    size_t at = 0;
    // Reading up to at == size lets a text without a final line end keep its last line; a text
    // ending in a line end reaches an empty last line and stops.
    while (at <= markdown.size()) {
        size_t end = markdown.find('\n', at);
        if (end == std::string_view::npos) end = markdown.size();
        std::string_view line = markdown.substr(at, end - at);
        const bool last = end == markdown.size();
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (last && line.empty()) break;  // the text's own final line end
        if (StartsWith(line, "```")) {
            code = !code;
            joinable = false;
            continue;
        }
        const size_t indent = line.find_first_not_of(" \t");
        const bool blank = indent == std::string_view::npos;
        // A line joins the one before only outside code and when that line left joinable set,
        // losing its leading spaces, so "a\nb\n\nc" becomes "a b", CR LF, CR LF, "c", CR LF.
        if (!code && !blank && joinable && !StartsBlock(line.substr(indent))) {
            out += ' ';
            out += line.substr(indent);
            continue;
        }
        if (!first) out += "\r\n";
        first = false;
        if (code) out += "    ";
        out += line;
        // Headings, table rows, blank lines and code lines take no following line into themselves.
        joinable = !code && !blank && !StartsWith(line, "#") && !StartsWith(line, "|");
    }
    if (!first) out += "\r\n";
    return out;
}

bool HelpToggle::ask(HelpDocument document) {
    if (shown_ && document_ == document) {
        shown_ = false;
        return false;
    }
    shown_ = true;
    document_ = document;
    return true;
}

FocusTarget ChooseFocusTarget(bool mainVisible, bool editorVisible, bool editorEnabled) {
    if (mainVisible && editorVisible && editorEnabled) return FocusTarget::Editor;
    if (mainVisible) return FocusTarget::MainWindow;
    return FocusTarget::Nothing;
}

}  // namespace tamrel

/*
 * Turn editor strings, sizes and positions into the text to insert, or into an offset, keeping no
 * state between calls.
 */
#include "shell/editor_rules.h"

#include <algorithm>

#include "client/key_names.h"

namespace tamrel {

std::string InsertionTextOfCaption(std::string_view caption) {
    // "Random <number>" is cut at the '<' and gives "random ", trailing space included; a caption
    // with neither bracket is kept whole, because substr with npos takes all of it.
    size_t cut = caption.find('<');
    if (cut == std::string_view::npos) cut = caption.find('[');
    std::string text(caption.substr(0, cut));
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::vector<std::string> PointPanelKeys() {
    std::vector<std::string> names;
    names.reserve(client::KeyNames.size());
    for (const auto& k : client::KeyNames) names.emplace_back(k.name);
    return names;
}

std::optional<std::string> KeyInsertion(std::string_view shownKey) {
    if (shownKey.empty()) return std::nullopt;
    return std::string(shownKey) + " ";
}

std::string TabSpaces(int tabSize) { return std::string(static_cast<size_t>(std::clamp(tabSize, 1, 32)), ' '); }

std::string EnterWithIndent(std::string_view line, size_t caret) {
    size_t indent = 0;
    while (indent < line.size() && line[indent] == ' ') ++indent;
    std::string text;
    // For line "    x" (indent 4) and caret 2 this gives two spaces, CR LF, four spaces; a caret
    // at or past the indentation adds nothing before the break.
    if (caret < indent) text.append(indent - caret, ' ');
    text += "\r\n";
    text.append(indent, ' ');
    return text;
}

size_t OffsetOfLine(const std::vector<std::string>& lines, int index) {
    size_t offset = 0;
    // Each line counts its length plus 2 for CR LF, so {"ab", "c"} with index 2 gives 7; an index
    // past the last line stops at the end of the text.
    for (int i = 0; i < index && i < static_cast<int>(lines.size()); ++i) offset += lines[static_cast<size_t>(i)].size() + 2;
    return offset;
}

std::string FileNameOnly(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace tamrel

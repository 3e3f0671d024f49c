/*
 * Turns script text into lines and lines into words. SplitScriptText and JoinScriptText convert
 * between file bytes and lines, PrepareLine strips a line's comment and trailing blanks, and
 * SplitWord and FinalTouches pick out and finish one parameter. Words are separated by the
 * characters that IsWordChar rejects when they stand outside quotes.
 */
#include "text/line_parsing.h"

#include "text/int_conv.h"
#include "text/word_chars.h"

namespace tamrel {

std::string PrepareLine(std::string_view line) {
    if (auto cut = line.find("//"); cut != std::string_view::npos) line = line.substr(0, cut);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return std::string(line);
}

std::string SplitWord(std::string_view line, int n) {
    // The last quote of the line always ends quoting and never starts it, so a single quote on its
    // own stays a plain character.
    const size_t lastQuote = line.rfind('"');
    std::string word;
    int counter = 0;
    bool quoting = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // A quote switches quoting only when another quote follows it.
        if (c == '"') quoting = lastQuote != std::string_view::npos && lastQuote > i ? !quoting : false;
        if (IsWordChar(c) || quoting) {
            word += c;
        } else if (n < 0 && counter == -n) {
            word += c;
        } else if (!word.empty()) {
            if (counter == n) return word;
            ++counter;
            word.clear();
            quoting = false;
        }
    }
    const int wanted = n < 0 ? -n : n;
    // The line's last word has no separator after it, so it is returned here when its number
    // matches.
    return counter == wanted ? word : std::string();
}

std::string FinalTouches(std::string text, int n) {
    // Quotes are dropped only when no other quote stands between them, that is, when the first
    // quote after the opening one is the last character.
    if (text.size() > 1 && text.front() == '"' && text.back() == '"' &&
        text.find('"', 1) == text.size() - 1)
        text = text.substr(1, text.size() - 2);
    // "010" becomes "0x010", while "0x1F" and a lone "0" stay as they are.
    if (n >= 1 && text.size() >= 2 && text[0] == '0' && text[1] != 'x' && text[1] != 'X')
        text.insert(0, "0x");
    return text;
}

std::vector<std::string> SplitScriptText(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            // CR LF ends a single line, and "a\n\nb" gives three lines, the middle one empty.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // Text after the last ending is a line, but a final ending adds no empty line, so joining and
    // then splitting gives back the same lines.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

std::string JoinScriptText(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> DelayFromFileName(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t last = name.rfind('.');
    // A name whose only dot comes first, as ".txt", has no value; since last is never 0 below,
    // last - 1 cannot wrap.
    if (last == std::string_view::npos || last == 0) return std::nullopt;
    const size_t before = name.rfind('.', last - 1);
    if (before == std::string_view::npos) return std::nullopt;
    // The text is read as StrToInt reads it and written back in decimal, so "a.$FA.txt" gives
    // "250".
    return std::to_string(StrToInt(name.substr(before + 1, last - before - 1)));
}

}  // namespace tamrel

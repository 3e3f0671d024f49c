#include "engine/script_tokens.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/command_table.h"
#include "text/text1251.h"
#include "text/word_chars.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

struct Span {
    size_t start = 0;
    size_t end = 0;
};

// One word of the split. A word ends at its closing quote, so only its tail
// can be quoted: `quoted` runs from the opening quote through the closing
// one (which stands just after the word) and is empty when nothing is.
struct Word {
    Span text;
    Span quoted;
};

// Where the comment starts, or the line's length.
size_t CodeEnd(std::string_view line) {
    const size_t cut = line.find("//");
    return cut == std::string_view::npos ? line.size() : cut;
}

// The word split of the run over line[0, end): a double quote switches
// quoting on when another quote follows it, and the next quote switches it
// off again and ends the word.
std::vector<Word> SplitWords(std::string_view line, size_t end) {
    const size_t lastQuote = line.substr(0, end).rfind('"');
    std::vector<Word> words;
    bool inWord = false, quoting = false;
    Word current;
    for (size_t i = 0; i < end; ++i) {
        const char c = line[i];
        if (c == '"') {
            if (quoting) {
                quoting = false;
                current.quoted.end = i + 1;
            } else if (lastQuote != std::string_view::npos && lastQuote > i) {
                quoting = true;
                current.quoted = {i, i};
            }
        }
        if (IsWordChar(c) || quoting) {
            if (!inWord) {
                inWord = true;
                current.text.start = i;
                if (!quoting) current.quoted = {};
            }
            continue;
        }
        if (inWord) {
            current.text.end = i;
            words.push_back(current);
            current = {};
            inWord = false;
        }
    }
    if (inWord) {
        current.text.end = end;
        words.push_back(current);
    }
    return words;
}

bool IsSigil(char c) { return c == '#' || c == '$' || c == '%'; }

// A piece of a word between operators: letters, digits, "_", ".", "\".
bool IsAtomChar(char c) {
    if (!IsWordChar(c) || IsSigil(c)) return false;
    switch (c) {
        case '(': case ')': case '*': case '+': case '-': case '/': case ':': case '<': case '=': case '>':
            return false;
        default:
            return true;
    }
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The integer forms of a word (decimal, 0x.., a leading 0 for hexadecimal)
// and the delay forms of wait (5s, 2m, 1h).
bool IsNumber(std::string_view atom) {
    if (atom.empty() || atom[0] < '0' || atom[0] > '9') return false;
    if (atom.size() > 2 && atom[0] == '0' && (atom[1] == 'x' || atom[1] == 'X')) atom.remove_prefix(2);
    else if (atom.size() > 1 && atom[0] == '0') atom.remove_prefix(1);
    else {
        const char last = atom.back();
        if (atom.size() > 1 && (last == 's' || last == 'S' || last == 'm' || last == 'M' || last == 'h' || last == 'H'))
            atom.remove_suffix(1);
        for (char c : atom)
            if (c < '0' || c > '9') return false;
        return true;
    }
    for (char c : atom)
        if (!IsHexDigit(c)) return false;
    return true;
}

// How a command reads its parameters, as far as colours show it.
struct Reading {
    bool hashReserved = false;  // exec, macro_load, terminate: reserved words only as #word
    bool labelFirst = false;    // goto, gosub: word 1 names a label
    bool labelLine = false;     // word 0 is a label
};

Reading ReadingOf(int position) {
    Reading r;
    switch (static_cast<Command>(position)) {
        case Command::Exec: case Command::MacroLoad: case Command::Terminate:
            r.hashReserved = true;
            break;
        case Command::Goto: case Command::Gosub:
            r.labelFirst = true;
            break;
        default:
            break;
    }
    return r;
}

class LineTokens {
public:
    explicit LineTokens(std::string_view line) : line_(line) {}

    std::vector<Token> run() {
        const size_t end = CodeEnd(line_);
        const std::vector<Word> words = SplitWords(line_, end);
        Reading reading;
        for (size_t n = 0; n < words.size(); ++n) {
            const Word& w = words[n];
            const bool quotedTail = w.quoted.end > w.quoted.start;
            const size_t plainEnd = quotedTail ? w.quoted.start : w.text.end;
            if (n == 0) {
                // A quote makes word 0 no command word; a label keeps the
                // part before it as its name.
                reading = quotedTail && line_[w.text.start] != ':' ? Reading{} : commandWord({w.text.start, plainEnd});
                if (quotedTail) add(w.quoted, TokenKind::Quoted);
                if (reading.labelLine) break;  // the rest of a label line has no effect
                continue;
            }
            const size_t first = tokens_.size();
            parameter({w.text.start, plainEnd}, reading.hashReserved);
            if (quotedTail) add(w.quoted, TokenKind::Quoted);
            if (n == 1 && reading.labelFirst && onlyNumbersFrom(first)) {
                tokens_.resize(first);
                add(w.text, TokenKind::Label);
            }
        }
        if (end < line_.size()) add({end, line_.size()}, TokenKind::Comment);
        return std::move(tokens_);
    }

private:
    void add(Span s, TokenKind kind) {
        if (s.end > s.start)
            tokens_.push_back({static_cast<uint32_t>(s.start), static_cast<uint32_t>(s.end - s.start), kind});
    }

    bool onlyNumbersFrom(size_t first) const {
        for (size_t i = first; i < tokens_.size(); ++i)
            if (tokens_[i].kind != TokenKind::Number) return false;
        return true;
    }

    Reading commandWord(Span s) {
        const std::string_view word = line_.substr(s.start, s.end - s.start);
        if (word.empty()) return {};
        if (word[0] == ':') {
            add(s, TokenKind::Label);
            return {.labelLine = true};
        }
        const int position = LookupCommand(Lower1251(word));
        if (position < 0 || !HasHandler(static_cast<Command>(position))) return {};
        add(s, TokenKind::Command);
        return ReadingOf(position);
    }

    // A reserved word at the start of a word: it ends at the word's end or
    // at a "." that brings another slot's number.
    std::optional<size_t> reservedEnd(Span s, bool hashForm) const {
        size_t from = s.start;
        if (hashForm) {
            if (line_[from] != '#') return std::nullopt;
            ++from;
        }
        size_t to = from;
        while (to < s.end && line_[to] != '.') ++to;
        if (to == from || LookupReserved(Lower1251(line_.substr(from, to - from))) < 0) return std::nullopt;
        if (to < s.end) {  // ".N": the value of slot N
            ++to;
            while (to < s.end && line_[to] >= '0' && line_[to] <= '9') ++to;
        }
        return to;
    }

    // The unquoted part of a parameter word.
    void parameter(Span s, bool hashReserved) {
        size_t i = s.start;
        if (s.end > s.start) {
            if (auto end = reservedEnd(s, hashReserved)) {
                add({s.start, *end}, TokenKind::Reserved);
                i = *end;
            }
        }
        while (i < s.end) {
            const char c = line_[i];
            if (IsSigil(c) && i + 1 < s.end && !IsSigil(line_[i + 1])) {
                // The name runs to the next sigil, as expansion reads it.
                size_t to = i + 1;
                while (to < s.end && !IsSigil(line_[to])) ++to;
                add({i, to}, TokenKind::Variable);
                i = to;
            } else if (IsAtomChar(c)) {
                size_t to = i;
                while (to < s.end && IsAtomChar(line_[to])) ++to;
                if (IsNumber(line_.substr(i, to - i))) add({i, to}, TokenKind::Number);
                i = to;
            } else {
                ++i;
            }
        }
    }

    std::string_view line_;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> TokenizeLine(std::string_view line) { return LineTokens(line).run(); }

size_t WordOffset(std::string_view line, int n) {
    const std::vector<Word> words = SplitWords(line, CodeEnd(line));
    if (words.empty()) return 0;
    const size_t index = n < 0 ? 0 : std::min(static_cast<size_t>(n), words.size() - 1);
    return words[index].text.start;
}

}  // namespace tamrel

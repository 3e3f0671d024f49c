// Writes the TextMate grammar of the script language (for Visual Studio Code
// and other editors that read TextMate grammars) from the command table the
// run dispatches through and the reserved words expansion replaces. Its rules
// follow the editor's colouring (engine/script_tokens.cpp): the comment cut
// first, the word characters of the split, quoting, reserved words only as
// whole words, variable names up to the next sigil.
//
// usage: make_grammar OUTPUT.json
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/command_table.h"
#include "values/reserved_words.h"

namespace {

using tamrel::Command;

// Character classes (their bodies) in Oniguruma's syntax. The 1251 letters
// А..я are U+0410..U+044F once the editor has decoded the file; Ё and ё stay
// separators, as in the split.
const std::string kLetters = R"(A-Za-z_\\\x{0410}-\x{044F})";
const std::string kWordChars = R"(#$%()*+\-./0-9:<=>)" + kLetters;  // the split's word characters
const std::string kNameChars = R"(()*+\-./0-9:<=>)" + kLetters;     // a variable's name: no sigil
const std::string kAtomChars = "0-9." + kLetters;                   // a piece between operators

const std::string kWordChar = "[" + kWordChars + "]";
const std::string kSeparator = "[^" + kWordChars + "]";
// A word character that does not start the comment.
const std::string kCodeChar = "(?:(?!//)" + kWordChar + ")";
// The end of a word: a separator, the line's end or the comment.
const std::string kWordEnd = "(?=" + kSeparator + "|$|//)";
// Word 0 ends at a separator other than a quote (a quote would make the
// quoted text part of the command word, which then is none).
const std::string kCommandEnd = "(?=[^" + kWordChars + "\"]|$|//)";
const std::string kLead = "^[^" + kWordChars + "\"]*";

std::string Escape(std::string_view word) {
    std::string out;
    for (char c : word) {
        if (std::string_view("\\^$.|?*+()[]{}-/#:").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

// An alternation of words, longest first.
template <typename Words>
std::string Alternation(const Words& words) {
    std::vector<std::string_view> sorted(words.begin(), words.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    std::string out;
    for (std::string_view w : sorted) out += (out.empty() ? "" : "|") + Escape(w);
    return "(?i:" + out + ")";
}

std::vector<std::string_view> CommandWords(std::initializer_list<Command> only = {}) {
    std::vector<std::string_view> words;
    for (size_t i = 0; i < tamrel::CommandTable.size(); ++i) {
        const auto c = static_cast<Command>(i);
        if (!tamrel::HasHandler(c)) continue;
        if (only.size() && std::find(only.begin(), only.end(), c) == only.end()) continue;
        words.push_back(tamrel::CommandTable[i]);
    }
    return words;
}

std::vector<std::string_view> Except(std::vector<std::string_view> words, const std::vector<std::string_view>& out) {
    std::erase_if(words, [&](std::string_view w) { return std::find(out.begin(), out.end(), w) != out.end(); });
    return words;
}

std::string Json(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A match rule: {"name": ..., "match": ...}.
std::string Match(std::string_view scope, std::string_view regex) {
    return "{\"name\": " + Json(scope) + ", \"match\": " + Json(regex) + "}";
}

std::string Include(std::string_view rule) { return "{\"include\": " + Json(std::string("#") + std::string(rule)) + "}"; }

std::string List(const std::vector<std::string>& items, std::string_view indent) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ",\n" : "\n") + std::string(indent) + "  " + items[i];
    return out + "\n" + std::string(indent) + "]";
}

// A line whose word 0 matches `word`: the word gets `scope`, the rest of the
// line `patterns`.
std::string LineRule(std::string_view word, std::string_view scope, const std::vector<std::string>& patterns) {
    std::string rule = "{\"begin\": " + Json(kLead + "(" + std::string(word) + ")");
    if (!scope.empty()) rule += ", \"beginCaptures\": {\"1\": {\"name\": " + Json(scope) + "}}";
    return rule + ", \"end\": \"$\",\n      \"patterns\": " + List(patterns, "      ") + "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_grammar OUTPUT.json\n");
        return 2;
    }
    const std::string reserved = Alternation(tamrel::ReservedWords);
    const std::string reservedEnd = "(?=\\.|" + kSeparator + "|$|//)(?:\\.[0-9]*)?";
    const std::vector<std::string_view> hashForm = CommandWords({Command::Exec, Command::MacroLoad, Command::Terminate});
    const std::vector<std::string_view> labelFirst = CommandWords({Command::Goto, Command::Gosub});
    std::vector<std::string_view> others = Except(Except(CommandWords(), hashForm), labelFirst);

    const std::string command = "keyword.control.command.tamrel";
    const std::string label = "entity.name.label.tamrel";
    const std::vector<std::string> params = {Include("comment"), Include("quoted"), Include("reserved"),
                                             Include("variable"), Include("number")};
    const std::vector<std::string> hashParams = {Include("comment"), Include("quoted"), Include("reserved-hash"),
                                                 Include("variable"), Include("number")};
    // Word 1 of goto and gosub names a label unless a variable or a reserved
    // word gives it.
    const std::string labelWord =
        "{\"match\": " +
        Json("\\G([^" + kWordChars + "\"]+)(?!" + reserved + "(?=\\.|" + kSeparator + "|$|//))((?:(?!//)[" +
             kNameChars + "])+)(?=[^" + kWordChars + "\"]|$|//)") +
        ", \"captures\": {\"2\": {\"name\": " + Json(label) + "}}}";

    std::vector<std::string> lines = {
        // A label line: the rest has no effect.
        "{\"begin\": " + Json(kLead + "(:" + kCodeChar + "*)") + ", \"beginCaptures\": {\"1\": {\"name\": " +
            Json(label) + "}}, \"end\": \"$\",\n      \"patterns\": [" + Include("comment") + ", " +
            Match("string.quoted.double.tamrel", "\\G\"(?:(?!//)[^\"])*\"") + "]}",
        LineRule(Alternation(labelFirst) + kCommandEnd, command, {Include("comment"), labelWord, Include("params")}),
        LineRule(Alternation(hashForm) + kCommandEnd, command, hashParams),
        LineRule(Alternation(others) + kCommandEnd, command, {Include("params")}),
        // An unrecognised word 0: the run stops there, but its parameters
        // are shown as they would read.
        LineRule("(?!:)" + kCodeChar + "+", "", {Include("params")}),
        Include("params"),
    };

    const std::string nameRun = "(?:(?!//)[" + kNameChars + "])+";
    const std::vector<std::string> repository = {
        "\"params\": {\"patterns\": " + List(params, "    ") + "}",
        "\"comment\": " + Match("comment.line.double-slash.tamrel", "//.*$"),
        // Quotes pair from the left; a quote whose partner stands after the
        // comment's start has none.
        "\"quoted\": " + Match("string.quoted.double.tamrel", "\"(?:(?!//)[^\"])*\""),
        "\"reserved\": " + Match("support.variable.reserved.tamrel", "(?<!" + kWordChar + ")" + reserved + reservedEnd),
        "\"reserved-hash\": " +
            Match("support.variable.reserved.tamrel", "(?<!" + kWordChar + ")#" + reserved + reservedEnd),
        "\"variable\": {\"patterns\": [" + Match("variable.other.number.tamrel", "#" + nameRun) + ", " +
            Match("variable.other.string.tamrel", "\\$" + nameRun) + ", " +
            Match("variable.other.array.tamrel", "%" + nameRun) + "]}",
        "\"number\": " + Match("constant.numeric.tamrel",
                               "(?<![" + kAtomChars + "])(?:0[xX][0-9A-Fa-f]+|0[0-9A-Fa-f]+|[1-9][0-9]*[hHmMsS]?|0)(?![" +
                                   kAtomChars + "])"),
    };

    std::string out = "{\n  \"$comment\": \"Generated by editors/tmgrammar/make_grammar.cpp from the command table and "
                      "the reserved words; do not edit.\",\n";
    out += "  \"name\": \"Tamrel script\",\n  \"scopeName\": \"source.tamrel\",\n";
    out += "  \"patterns\": " + List(lines, "  ") + ",\n";
    out += "  \"repository\": {";
    for (size_t i = 0; i < repository.size(); ++i) out += (i ? ",\n    " : "\n    ") + repository[i];
    out += "\n  }\n}\n";

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (std::fclose(f) != 0 || !written) {
        std::fprintf(stderr, "make_grammar: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

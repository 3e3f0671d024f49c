// The colouring of script lines: a table of lines with the spans each kind
// gets, and the tables the run dispatches through, word by word.
#include "engine/script_tokens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/command_table.h"
#include "text/line_parsing.h"
#include "text/text1251.h"
#include "values/reserved_words.h"

namespace tamrel {
namespace {

const char* KindName(TokenKind k) {
    static const char* const names[] = {"plain", "command", "var", "reserved", "label",
                                        "comment", "number", "quoted"};
    return names[static_cast<int>(k)];
}

// "kind:text" for every coloured span.
std::vector<std::string> Spans(std::string_view line) {
    std::vector<std::string> out;
    for (const Token& t : TokenizeLine(line))
        out.push_back(std::string(KindName(t.kind)) + ":" + std::string(line.substr(t.start, t.length)));
    return out;
}

using S = std::vector<std::string>;

TEST(ScriptTokens, ColoursEachKindAsTheRunReadsIt) {
    struct Case {
        const char* line;
        S spans;
    } cases[] = {
        {"set #a 1", {"command:set", "var:#a", "number:1"}},
        {"  IF  hits < 45", {"command:IF", "reserved:hits", "number:45"}},
        {"say $name and %list [2 #i]", {"command:say", "var:$name", "var:%list", "number:2", "var:#i"}},
        // A name runs to the next sigil, operators included, as expansion reads it.
        {"set #a #b+1", {"command:set", "var:#a", "var:#b+1"}},
        {"set #a #b#c", {"command:set", "var:#a", "var:#b", "var:#c"}},
        {"say #i.2 hits.3", {"command:say", "var:#i.2", "reserved:hits.3"}},
        // Reserved words count only as whole words and never between quotes.
        {"say maxhits (hits) \"hits here\"", {"command:say", "quoted:\"hits here\""}},
        {"set #x random (5+3)", {"command:set", "var:#x", "reserved:random", "number:5", "number:3"}},
        {"set #s skills [magery]", {"command:set", "var:#s", "reserved:skills"}},
        // set writes the writable reserved words.
        {"set timer 0", {"command:set", "reserved:timer", "number:0"}},
        // exec, macro_load and terminate see reserved words only as #word.
        {"exec notepad.exe #name name #file", {"command:exec", "reserved:#name", "var:#file"}},
        {":Start // the top", {"label::Start", "comment:// the top"}},
        {": spaced", {"label::"}},
        {"goto start", {"command:goto", "label:start"}},
        {"gosub #where", {"command:gosub", "var:#where"}},
        {"goto hits", {"command:goto", "reserved:hits"}},
        {"say a//b \"c\"", {"command:say", "comment://b \"c\""}},
        {"// only a comment", {"comment:// only a comment"}},
        // The comment cut comes first: the quote loses its partner.
        {"say \"a//b\"", {"command:say", "comment://b\""}},
        {"say \"lone", {"command:say"}},
        {"say x\"a, b\" y", {"command:say", "quoted:\"a, b\""}},
        {"send \"#a\" #a", {"command:send", "quoted:\"#a\"", "var:#a"}},
        {"wait 5s", {"command:wait", "number:5s"}},
        {"wait 1.5s", {"command:wait"}},
        {"set #a 0x1F + 0FF - 010", {"command:set", "var:#a", "number:0x1F", "number:0FF", "number:010"}},
        {"left 218,242", {"command:left", "number:218", "number:242"}},
        {"hello world 5", {"number:5"}},
        {"showwindow 1", {"number:1"}},
        {"\tSend\tF1", {"command:Send"}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Spans(c.line), c.spans) << c.line;
}

TEST(ScriptTokens, CyrillicLettersBelongToWordsAndYoSplitsThem) {
    // 1251: "\xD1\xC5\xD2" is a Cyrillic word, 0xB8 (yo) a separator.
    EXPECT_EQ(Spans("say #\xEF\xF3\xF2\xFC"), (S{"command:say", "var:#\xEF\xF3\xF2\xFC"}));
    EXPECT_EQ(Spans("say #a\xB8hits"), (S{"command:say", "var:#a", "reserved:hits"}));
    EXPECT_EQ(Spans(":\xCC\xE5\xF2\xEA\xE0"), (S{"label::\xCC\xE5\xF2\xEA\xE0"}));
}

TEST(ScriptTokens, EveryCommandWithAHandlerAndEveryReservedWordIsColoured) {
    for (size_t i = 0; i < CommandTable.size(); ++i) {
        const std::string word(CommandTable[i]);
        const auto tokens = TokenizeLine(word + " 1");
        const bool coloured = !tokens.empty() && tokens[0].kind == TokenKind::Command && tokens[0].start == 0;
        EXPECT_EQ(coloured, HasHandler(static_cast<Command>(i))) << word;
        std::string upper = word;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(TokenizeLine(upper + " 1") == tokens, true) << upper;
    }
    for (std::string_view word : ReservedWords) {
        const std::string line = "say " + std::string(word);
        EXPECT_EQ(Spans(line), (S{"command:say", "reserved:" + std::string(word)})) << word;
    }
}

TEST(ScriptTokens, SpansStayInOrderInsideTheLineOnAnyText) {
    // Lines drawn from the characters the rules turn on, a fixed seed.
    const std::string alphabet = "#$%\"/: .,[]()+-0x9aFhsS\t\xB8\xE0hitsgoto";
    uint32_t seed = 12345;
    for (int n = 0; n < 20000; ++n) {
        std::string line;
        seed = seed * 1103515245u + 12345u;
        const int length = static_cast<int>(seed >> 16) % 24;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            line += alphabet[(seed >> 16) % alphabet.size()];
        }
        if (n % 3 == 0) line = "goto " + line;
        if (n % 3 == 1) line = "exec " + line;
        size_t end = 0;
        for (const Token& t : TokenizeLine(line)) {
            ASSERT_GE(t.start, end) << line;
            ASSERT_GT(t.length, 0u) << line;
            ASSERT_NE(t.kind, TokenKind::Plain) << line;
            end = t.start + t.length;
            ASSERT_LE(end, line.size()) << line;
        }
    }
}

TEST(ScriptTokens, WordOffsetFollowsTheSplit) {
    EXPECT_EQ(WordOffset("  goto  there", 0), 2u);
    EXPECT_EQ(WordOffset("  goto  there", 1), 8u);
    EXPECT_EQ(WordOffset("say \"a b\" c", 2), 10u);
    EXPECT_EQ(WordOffset("  set", 1), 2u);  // no word 1: the last word there is
    EXPECT_EQ(WordOffset("// x y", 1), 0u);
    EXPECT_EQ(WordOffset("", 0), 0u);
}

#ifdef TAMREL_SOURCE_DIR
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same expected files the editor extension's grammar is tested against
// (editors/vscode/test): one line for each script line, its spans as
// kind:text (UTF-8) separated by tabs. The tokenizer and the grammar agree
// on every example.
TEST(ScriptTokens, AgreesWithTheGrammarsExpectedFiles) {
    const std::string root = TAMREL_SOURCE_DIR;
    const std::pair<const char*, const char*> files[] = {
        {"examples/demo.txt", "editors/vscode/test/expected/demo.tokens"},
        {"examples/character.txt", "editors/vscode/test/expected/character.tokens"},
        {"examples/keys.txt", "editors/vscode/test/expected/keys.tokens"},
        {"editors/vscode/test/scripts/edges.txt", "editors/vscode/test/expected/edges.tokens"},
    };
    for (const auto& [script, expected] : files) {
        const std::string bytes = ReadFile(root + "/" + script);
        ASSERT_FALSE(bytes.empty()) << script;
        std::string got;
        for (const std::string& line : SplitScriptText(bytes)) {
            std::string row;
            for (const Token& t : TokenizeLine(line))
                row += (row.empty() ? "" : "\t") + std::string(KindName(t.kind)) + ":" +
                       Utf8From1251(line.substr(t.start, t.length));
            got += row + "\n";
        }
        EXPECT_EQ(got, ReadFile(root + "/" + expected)) << script;
    }
}
#endif

}  // namespace
}  // namespace tamrel

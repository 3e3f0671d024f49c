/*
 * Unit tests for the text helpers the script engine builds on. They cover cutting comments and
 * trimming lines, picking one word or the rest of a line, the final touches on a parameter,
 * integer conversion, the single-byte lowercase tables, conversion between the single-byte
 * Cyrillic encoding and UTF-8, splitting and joining script text, and reading a delay from a file
 * name. Each check compares a literal input with a literal result, so the expected values define
 * the edge cases.
 */
#include "text/line_parsing.h"

#include <gtest/gtest.h>

#include "text/faults.h"
#include "text/int_conv.h"
#include "text/text1251.h"
#include "text/word_chars.h"

namespace tamrel {
namespace {

// The cut is made at the first "//" even inside quotes, so the quoted text loses its closing part.
// Only the end of the line is trimmed, which keeps the leading blanks. A line of blanks or of only
// a comment becomes empty.
TEST(LineParsing, PrepareLineCutsCommentEverywhereAndTrimsTheEnd) {
    EXPECT_EQ(PrepareLine("say a//b"), "say a");
    EXPECT_EQ(PrepareLine("say \"x // y\""), "say \"x");
    EXPECT_EQ(PrepareLine("  if hits < 45 \t "), "  if hits < 45");
    EXPECT_EQ(PrepareLine(" \t "), "");
    EXPECT_EQ(PrepareLine("// only a comment"), "");
}

// n counts words from 0, the command word. A negative n asks for the rest of the line: -1 starts
// after word 0 and -2 starts after word 1, as the cases show.
struct SplitCase {
    const char* line;
    int n;
    const char* word;
};

class SplitWordTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWordTest, Splits) {
    const auto& c = GetParam();
    EXPECT_EQ(SplitWord(c.line, c.n), c.word) << "line [" << c.line << "] n=" << c.n;
}

// Commas and blanks both separate words, so "left 218,242" gives 218 at index 1 and 242 at index
// 2. An index past the last word gives an empty string. A leading colon stays with its word, but a
// colon followed by a blank is a word of its own. '[' separates words, while '%' and '#' stay
// inside them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitWordTest,
    ::testing::Values(
        SplitCase{"  IF  hits < 45", 0, "IF"},
        SplitCase{"  IF  hits < 45", 1, "hits"},
        SplitCase{"  IF  hits < 45", 3, "45"},
        SplitCase{"  IF  hits < 45", 4, ""},
        SplitCase{"left 218,242", 1, "218"},
        SplitCase{"left 218,242", 2, "242"},
        // Quoted text: the opening quote stays, the closing one ends the word.
        SplitCase{"say \"a, b\"", 1, "\"a, b"},
        SplitCase{"say \"a, b\"", -1, "\"a, b\""},
        SplitCase{"say \"a, b\" c", 2, "c"},
        // A lone quote is a separator.
        SplitCase{"say a \" b", 2, "b"},
        SplitCase{"say a \" b", -2, "\" b"},  // every character after the separator
        // The rest-of-line form keeps a second blank after the previous word.
        SplitCase{"say  hello  world", -1, " hello  world"},
        SplitCase{"say hello", -2, ""},
        SplitCase{"say hello", 2, ""},
        SplitCase{":label", 0, ":label"},
        SplitCase{": end", 0, ":"},
        // Ё (168) and ё (184) separate words; other Cyrillic letters belong to them.
        SplitCase{"say \xC0\xE1\xA8\xE2", 1, "\xC0\xE1"},
        SplitCase{"say \xC0\xE1\xB8\xE2", 2, "\xE2"},
        SplitCase{"set %a [#i 2] x", 2, "#i"},
        SplitCase{"wait 5 s", 1, "5"}));

// The enclosing quotes are stripped only when the text holds exactly two of them. For a single
// parameter (n = 1), a number that starts with 0 and has more digits gains a 0x prefix. So "010"
// becomes "0x010", which TryStrToInt below reads as 16.
TEST(LineParsing, FinalTouches) {
    EXPECT_EQ(FinalTouches("\"a b\"", -1), "a b");
    EXPECT_EQ(FinalTouches("\"a\"b\"", -1), "\"a\"b\"");  // a third quote keeps them
    EXPECT_EQ(FinalTouches("\"", 1), "\"");
    EXPECT_EQ(FinalTouches("010", 1), "0x010");
    EXPECT_EQ(FinalTouches("0", 1), "0");
    EXPECT_EQ(FinalTouches("0x10", 1), "0x10");
    EXPECT_EQ(FinalTouches("0X10", 1), "0X10");
    EXPECT_EQ(FinalTouches("010", -1), "010");  // only single parameters
}

// Conversion allows leading blanks and a sign, and reads hex after $, x, X, 0x or 0X. It rejects
// trailing text, fractions, an empty string and a sign before a hex prefix. Hex may fill all 32
// bits, so $FFFFFFFF wraps to -1, while decimal 2147483648 and nine hex digits are out of range.
// StrToInt throws EConvertError where the Try form gives nullopt. The 64-bit form follows the same
// rules over 64 bits.
TEST(LineParsing, IntegerConversion) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"123", 123}, {"  -5", -5}, {"+7", 7}, {"$1F", 31}, {"x10", 16}, {"X10", 16}, {"0x10", 16},
        {"0X1f", 31}, {"0x010", 16}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"$FFFFFFFF", -1}, {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt},
        {"12 ", std::nullopt}, {"-", std::nullopt}, {"0x", std::nullopt}, {"-0x5", std::nullopt},
        {"abc", std::nullopt}, {"$100000000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TryStrToInt(c.text), c.value) << c.text;
    EXPECT_THROW(StrToInt("1.5s"), EConvertError);
    EXPECT_EQ(TryStrToInt64("4294967297"), 4294967297LL);
    EXPECT_EQ(TryStrToInt64("0xFFFFFFFFFFFFFFFF"), -1);
    EXPECT_EQ(TryStrToInt64("99999999999999999999"), std::nullopt);
}

// LowerLatin changes only A–Z, while Lower1251 also lowers Cyrillic capitals. IsWordChar agrees
// with the splitting cases above: Ё and the comma separate words, the backslash does not.
TEST(LineParsing, LowerCaseUsesTheFixedCyrillicTable) {
    EXPECT_EQ(Lower1251("IF If \xC0\xDF\xA8"), "if if \xE0\xFF\xB8");  // А Я Ё
    EXPECT_EQ(LowerLatin("GoTo \xCC\xE5\xF2\xEA\xE0"), "goto \xCC\xE5\xF2\xEA\xE0");  // Метка stays
    EXPECT_TRUE(IsWordChar('\xC0'));
    EXPECT_FALSE(IsWordChar('\xA8'));
    EXPECT_FALSE(IsWordChar(','));
    EXPECT_TRUE(IsWordChar('\\'));
}

TEST(LineParsing, Text1251RoundTripsThroughUtf8) {
    const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8";  // Привет Ёё
    EXPECT_EQ(Utf8From1251(cyrillic), "Привет Ёё");
    EXPECT_EQ(Cp1251FromUtf8("Привет Ёё"), cyrillic);
    // A character that the single-byte table cannot hold becomes a question mark.
    EXPECT_EQ(Cp1251FromUtf8("日"), "?");
}

// CR LF, a lone CR and a lone LF each end a line. A final line end adds no empty line, but an
// empty line in the middle is kept. Joining puts CR LF after every line, the last one included, so
// split then join gives back the same text.
TEST(LineParsing, ScriptFilesAcceptEveryLineEnd) {
    EXPECT_EQ(SplitScriptText("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitScriptText("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(JoinScriptText({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_TRUE(SplitScriptText("").empty());
}

// The delay is the part between the last two dots of the file name, read as an integer and printed
// back, so "0250" becomes "250". Dots in the directory don't count. A non-numeric middle part
// throws instead of giving nullopt.
TEST(LineParsing, DelayFromFileName) {
    EXPECT_EQ(DelayFromFileName("mining.250.txt"), "250");
    EXPECT_EQ(DelayFromFileName("C:\\scripts\\fish.0250.txt"), "250");
    EXPECT_EQ(DelayFromFileName("dir.with.dots/mine.txt"), std::nullopt);
    EXPECT_EQ(DelayFromFileName("mine.txt"), std::nullopt);
    EXPECT_THROW(DelayFromFileName("my.script.txt"), EConvertError);
}

}  // namespace
}  // namespace tamrel

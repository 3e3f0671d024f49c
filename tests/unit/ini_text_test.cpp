// The one INI reader under the settings file's rules and the profiles'
// rules, and the text forms files come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/ini_text.h"
#include "text/text_form.h"

namespace tamrel {
namespace {

// "section|key|value" for every entry, then "error" when there was one.
std::vector<std::string> Read(std::string_view text, const IniRules& rules) {
    std::vector<std::string> out;
    const std::string error = ReadIni(text, rules, [&](const IniLine& l) {
        if (!l.header) out.push_back(std::string(l.section) + "|" + std::string(l.key) + "|" + std::string(l.value));
        return true;
    });
    if (!error.empty()) out.push_back(error);
    return out;
}

using Lines = std::vector<std::string>;

TEST(IniReader, TheSettingsFileAndProfileRulesDifferOnlyWhereNamed) {
    struct Case {
        const char* text;
        Lines settings, profile;
    };
    const Case cases[] = {
        {"[S]\r\nk=v\r\n", {"S|k|v"}, {"S|k|v"}},
        // "#Key=" is a key of the settings file and a comment of a profile.
        {"[S]\n#Key=1\n", {"S|#Key|1"}, {}},
        // The settings file keeps the blanks after "="; blanks at the end go.
        {"[S]\nk=  v \t\n", {"S|k|  v"}, {"S|k|v"}},
        {"[S]\n  key  =v\n", {"S|key|v"}, {"S|key|v"}},
        // Malformed lines are passed over by the settings file, errors of a profile.
        {"[S]\nno equals\nk=v\n", {"S|k|v"}, {"line 2: expected key=value"}},
        {"[S]\n=v\nk=v\n", {"S|k|v"}, {"line 2: expected key=value"}},
        {"k=v\n[S]\nk=w\n", {"S|k|w"}, {"line 1: an entry before the first section"}},
        {"[S\nk=v\n", {}, {"line 1: a section header is written [Name]"}},
        {"[]\nk=v\n", {"|k|v"}, {"line 1: a section header is written [Name]"}},
        // Line ends as editors write them: CR LF, LF, CR alone, mixed.
        {"[S]\rk=v\ra=b", {"S|k|v", "S|a|b"}, {"S|k|v", "S|a|b"}},
        {"[S]\r\n\r\nk=v\n\ra=b\r", {"S|k|v", "S|a|b"}, {"S|k|v", "S|a|b"}},
        {"\xEF\xBB\xBF[S]\nk=v\n", {"S|k|v"}, {"S|k|v"}},
        {"; note\n[S]\n;k=v\nk=v=w\n", {"S|k|v=w"}, {"S|k|v=w"}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text, IniRules::SettingsFile()), c.settings) << c.text;
        EXPECT_EQ(Read(c.text, IniRules::Profile()), c.profile) << c.text;
    }
}

TEST(IniReader, StopsWhenTheReaderSaysSo) {
    int seen = 0;
    const std::string text = "[S]\na=1\nb=2\nc=3\n";
    EXPECT_EQ(ReadIni(text, IniRules::Profile(), [&](const IniLine& l) { return l.header || ++seen < 2; }), "");
    EXPECT_EQ(seen, 2);
}

TEST(TextForm, ReadsWhatEditorsWriteAndRefusesWhatItCannotKeep) {
    struct Case {
        std::string bytes;
        std::string text;   // 1251
        TextEncoding encoding;
        bool refused;
    };
    const Case cases[] = {
        {"a\xE0", "a\xE0", TextEncoding::Cp1251, false},
        {"\xEF\xBB\xBF" "a\xD0\xB0", "a\xE0", TextEncoding::Utf8Bom, false},              // а
        {std::string("\xFF\xFE" "a\0\x30\x04", 6), "a\xE0", TextEncoding::Utf16LeBom, false},
        {std::string("\xFE\xFF\0a\x04\x30", 6), "a\xE0", TextEncoding::Utf16BeBom, false},
        {"\xEF\xBB\xBF" "\xE4\xB8\xAD", "", TextEncoding::Utf8Bom, true},                 // 中: no 1251 form
        {"\xEF\xBB\xBF" "a\xC0", "", TextEncoding::Utf8Bom, true},                        // broken UTF-8
        {std::string("\xFF\xFE" "a\0b", 5), "", TextEncoding::Utf16LeBom, true},          // odd length
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "", TextEncoding::Utf16LeBom, true}, // a pair: no 1251 form
        {std::string("a\0b\0", 4), "", TextEncoding::Cp1251, true},                       // UTF-16 without a mark
        {"", "", TextEncoding::Cp1251, false},
    };
    for (const Case& c : cases) {
        const DecodedText d = DecodeTextFile(c.bytes);
        EXPECT_EQ(d.form.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(!d.error.empty(), c.refused) << c.bytes << ": " << d.error;
        EXPECT_EQ(d.text, c.text) << c.bytes;
        // What was read is written back byte for byte.
        if (!c.refused) {
            EXPECT_EQ(EncodeTextFile(d.text, d.form), c.bytes);
        }
    }
}

TEST(TextForm, EveryByteOf1251SurvivesEveryForm) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    for (auto e : {TextEncoding::Cp1251, TextEncoding::Utf8Bom, TextEncoding::Utf16LeBom, TextEncoding::Utf16BeBom}) {
        const DecodedText d = DecodeTextFile(EncodeTextFile(all, {e}));
        EXPECT_EQ(d.error, "") << static_cast<int>(e);
        EXPECT_EQ(d.text, all) << static_cast<int>(e);
    }
}

}  // namespace
}  // namespace tamrel

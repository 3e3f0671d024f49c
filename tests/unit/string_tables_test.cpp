// The string tables of the three interface languages: every number has its
// text in English, Russian and Portuguese, no number is given twice, every
// number the window names is there, and each block is in its language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/outside_reach.h"
#include "i18n/language_texts.h"
#include "i18n/messages.h"
#include "shell/script_trust.h"

namespace tamrel {
namespace {

using Block = const StringEntry*;

std::map<int, std::string> Numbers(Block block) {
    std::map<int, std::string> out;
    for (Block e = block; e->n != 0; ++e) out.emplace(e->n, e->utf8 ? e->utf8 : "");
    return out;
}

// Every block of one language, merged.
std::map<int, std::string> Language(Block StringTable::*language) {
    std::map<int, std::string> out;
    for (size_t t = 0; t < kStringTableCount; ++t) out.merge(Numbers(kStringTables[t].*language));
    return out;
}

bool HasCyrillic(const std::string& utf8) {
    // U+0400 to U+04FF are encoded with the lead bytes 0xD0 to 0xD3.
    for (unsigned char c : utf8)
        if (c >= 0xD0 && c <= 0xD3) return true;
    return false;
}

TEST(StringTables, EachTableGivesEveryNumberInAllThreeLanguages) {
    std::ostringstream missing;
    for (size_t t = 0; t < kStringTableCount; ++t) {
        const Block blocks[3] = {kStringTables[t].english, kStringTables[t].russian, kStringTables[t].portuguese};
        const char* names[3] = {"English", "Russian", "Portuguese"};
        std::set<int> all;
        for (Block b : blocks)
            for (const auto& [n, text] : Numbers(b)) all.insert(n);
        for (int i = 0; i < 3; ++i) {
            const auto numbers = Numbers(blocks[i]);
            for (int n : all) {
                const auto it = numbers.find(n);
                if (it == numbers.end()) missing << "table " << t << ": " << names[i] << " has no " << n << "\n";
                else if (it->second.empty()) missing << "table " << t << ": " << names[i] << " " << n << " is empty\n";
            }
        }
    }
    EXPECT_EQ(missing.str(), "");
}

// A number given twice would show whichever table loads first.
TEST(StringTables, NoNumberIsGivenTwice) {
    std::ostringstream twice;
    for (Block StringTable::*language : {&StringTable::english, &StringTable::russian, &StringTable::portuguese}) {
        std::map<int, size_t> seen;
        for (size_t t = 0; t < kStringTableCount; ++t)
            for (Block e = kStringTables[t].*language; e->n != 0; ++e) {
                if (e->n < 1 || e->n > 999) twice << e->n << " is outside a block\n";
                if (auto [it, fresh] = seen.emplace(e->n, t); !fresh)
                    twice << e->n << " in tables " << it->second << " and " << t << "\n";
            }
    }
    EXPECT_EQ(twice.str(), "");
}

// The numbers the window names are the enumerators of the headers in
// src/i18n ("kName = 1234"), and the ranges their comments give
// ("1600 to 1626"). Read from the sources, so that a number added there
// without its texts is found.
TEST(StringTables, EveryNumberTheWindowNamesHasItsTextInEachLanguage) {
#ifndef TAMREL_SOURCE_DIR
    GTEST_SKIP() << "the sources are read in the native build";
#else
    const std::string folder = std::string(TAMREL_SOURCE_DIR) + "/src/i18n/";
    std::set<int> named;
    std::vector<std::string> headers;  // every feature's numbers, the ones to come as well
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".h") headers.push_back(entry.path().string());
    for (const std::string& header : headers) {
        std::ifstream in(header);
        ASSERT_TRUE(in) << header;
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        const std::regex value(R"(k\w+\s*=\s*([123]\d{3})\b)"), range(R"(\b(1\d{3}) to (1\d{3})\b)");
        for (auto it = std::sregex_iterator(s.begin(), s.end(), value); it != std::sregex_iterator(); ++it)
            named.insert(std::stoi((*it)[1]) % 1000);
        for (auto it = std::sregex_iterator(s.begin(), s.end(), range); it != std::sregex_iterator(); ++it)
            for (int n = std::stoi((*it)[1]); n <= std::stoi((*it)[2]); ++n) named.insert(n % 1000);
    }
    ASSERT_GT(named.size(), 150u);  // the headers were read
    std::ostringstream missing;
    const std::pair<const char*, Block StringTable::*> languages[] = {
        {"English", &StringTable::english}, {"Russian", &StringTable::russian},
        {"Portuguese", &StringTable::portuguese}};
    for (const auto& [name, language] : languages) {
        const auto texts = Language(language);
        for (int n : named)
            if (!texts.count(n)) missing << name << " has no text " << n << "\n";
    }
    EXPECT_EQ(missing.str(), "");
#endif
}

TEST(StringTables, EnglishAndPortugueseHoldNoCyrillicAndRussianIsRussian) {
    std::ostringstream wrong;
    for (const auto& [n, text] : Language(&StringTable::english))
        if (HasCyrillic(text)) wrong << "English " << n << ": " << text << "\n";
    for (const auto& [n, text] : Language(&StringTable::portuguese))
        if (HasCyrillic(text)) wrong << "Portuguese " << n << ": " << text << "\n";
    // A Russian text equal to the English one is a text left untranslated,
    // unless it holds no word of English (key names, marks, numbers).
    const auto english = Language(&StringTable::english);
    const std::set<std::string> sameInEveryLanguage = {"Shift", "Alt", "Ctrl", "BS", "Tamrel <-> UO", "XY",
                                                       "XYabs", "BMP", "JPG", "Tamrel macros"};
    for (const auto& [n, text] : Language(&StringTable::russian)) {
        const auto it = english.find(n);
        if (it != english.end() && it->second == text && !sameInEveryLanguage.count(text) &&
            std::regex_search(text, std::regex("[A-Za-z]{3,}")))
            wrong << "Russian " << n << " is English: " << text << "\n";
    }
    EXPECT_EQ(wrong.str(), "");
}

// The review of an outside-reaching script speaks the window's language;
// in English its lines are the notes tamrel-run prints.
TEST(StringTables, TheReviewOfAScriptFollowsTheLanguage) {
    const std::vector<std::string> script = {
        "exec notepad.exe",        "exec notepad #file",          "terminate Some Window",
        "terminate $title",        "save_array %a 1 1 $where",    "load_array %a 1 1 $where",
        "save_array %a c:\\x.txt", "load_array %a ..\\x.txt", "writemem 4206592 1 255"};
    const auto reach = ListOutsideReach(script);
    ASSERT_EQ(reach.size(), script.size());
    Messages messages(1000);
    ReviewTexts english = ReviewTextsFor(reach, messages);
    ASSERT_EQ(english.lines.size(), reach.size());
    for (size_t i = 0; i < reach.size(); ++i) {
        EXPECT_NE(reach[i].text, 0) << script[i];
        EXPECT_EQ(english.lines[i], "Line " + std::to_string(i + 1) + ": " + reach[i].note);
    }
    EXPECT_EQ(english.run, "Run");
    for (int base : {2000, 0, 3000}) {
        messages.setLanguageBase(base);
        const ReviewTexts t = ReviewTextsFor(reach, messages);
        EXPECT_NE(t.intro, english.intro) << base;
        EXPECT_NE(t.run, english.run) << base;
        EXPECT_NE(t.cancel, english.cancel) << base;
        for (size_t i = 0; i < reach.size(); ++i) {
            EXPECT_NE(t.lines[i], english.lines[i]) << base;
            // The subject is the script's own words, in any language.
            EXPECT_NE(t.lines[i].find(reach[i].subject), std::string::npos) << t.lines[i];
        }
    }
    messages.setLanguageBase(2000);
    EXPECT_EQ(ReviewTextsFor(reach, messages).lines[2],
              "Строка 3: закрывает программу с заголовком окна \"Some Window\"");
}

}  // namespace
}  // namespace tamrel

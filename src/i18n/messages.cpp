/*
 * Builds one number-to-text map per language from every string table when constructed, then
 * answers each lookup by reducing the number to its part below 1000, trying the active language's
 * map, then English, then returning the number itself as text.
 */
#include "i18n/messages.h"

#include "i18n/help_texts.h"

namespace tamrel {
namespace {

// Walks one language column, picked by member pointer, through every row of kStringTables; emplace
// keeps the first text seen for a number, so a row listed earlier wins a clash with a later one.
std::unordered_map<int, std::string> Load(const StringEntry* StringTable::*language) {
    std::unordered_map<int, std::string> table;
    for (size_t t = 0; t < kStringTableCount; ++t)
        for (const StringEntry* e = kStringTables[t].*language; e->n != 0; ++e) table.emplace(e->n, e->utf8);
    return table;
}

}  // namespace

const StringTable kStringTables[] = {
    {kEnglishStrings, kRussianStrings, kPortugueseStrings},
    {kEnglishUiStrings, kRussianUiStrings, kPortugueseUiStrings},
    {kEnglishHotkeyStrings, kRussianHotkeyStrings, kPortugueseHotkeyStrings},
    {kEnglishLanguageStrings, kRussianLanguageStrings, kPortugueseLanguageStrings},
    {kEnglishHelpStrings, kRussianHelpStrings, kPortugueseHelpStrings},
    {kEnglishCharPanelStrings, kRussianCharPanelStrings, kPortugueseCharPanelStrings},
    {kEnglishLauncherStrings, kRussianLauncherStrings, kPortugueseLauncherStrings},
    {kEnglishSideToolStrings, kRussianSideToolStrings, kPortugueseSideToolStrings},
};
const size_t kStringTableCount = sizeof kStringTables / sizeof kStringTables[0];

Messages::Messages(int languageBase)
    : base_(languageBase),
      english_(Load(&StringTable::english)),
      russian_(Load(&StringTable::russian)),
      portuguese_(Load(&StringTable::portuguese)) {}

std::string Messages::text(int number) const {
    // 1425, 2425 and 3425 all give 425; a negative number such as -1425 gives -425, never matches,
    // and comes back as "-1425".
    const int n = number % 1000;
    const std::unordered_map<int, std::string>* table = &russian_;
    // Only 1000 and 3000 switch maps; -1 or any other value also reads the Russian map.
    switch (base_.load()) {
        case 1000: table = &english_; break;
        case 3000: table = &portuguese_; break;
        default: break;  // 2000 and the built-in texts are Russian
    }
    if (auto it = table->find(n); it != table->end()) return it->second;
    if (auto it = english_.find(n); it != english_.end()) return it->second;
    return std::to_string(number);
}

int Messages::BaseOfLanguageCode(std::string_view code) {
    if (code == "en") return 1000;
    if (code == "ru") return 2000;
    if (code == "pt") return 3000;
    return -1;
}

}  // namespace tamrel

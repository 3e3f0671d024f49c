#include "i18n/messages.h"

#include <initializer_list>

namespace tamrel {
namespace {

std::unordered_map<int, std::string> Load(std::initializer_list<const StringEntry*> blocks) {
    std::unordered_map<int, std::string> table;
    for (const StringEntry* block : blocks)
        for (const StringEntry* e = block; e->n != 0; ++e) table.emplace(e->n, e->utf8);
    return table;
}

}  // namespace

Messages::Messages(int languageBase)
    : base_(languageBase),
      english_(Load({kEnglishStrings, kEnglishUiStrings, kEnglishHotkeyStrings, kEnglishSideToolStrings})),
      russian_(Load({kRussianStrings, kRussianUiStrings, kRussianHotkeyStrings, kRussianSideToolStrings})),
      portuguese_(Load({kPortugueseStrings, kPortugueseUiStrings, kPortugueseHotkeyStrings, kPortugueseSideToolStrings})) {}

std::string Messages::text(int number) const {
    const int n = number % 1000;
    const std::unordered_map<int, std::string>* table = &russian_;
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

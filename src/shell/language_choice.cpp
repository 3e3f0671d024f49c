#include "shell/language_choice.h"

namespace tamrel {
namespace {

constexpr int kEnglishBase = 1000, kRussianBase = 2000, kPortugueseBase = 3000;

}  // namespace

LanguageChoice ChoiceOfLanguageItem(LanguageItem item) {
    switch (item) {
        case LanguageItem::Default: return {1, std::nullopt};
        case LanguageItem::Russian: return {2, kRussianBase};
        case LanguageItem::English: return {4, kEnglishBase};
        case LanguageItem::Portuguese: return {8, kPortugueseBase};
    }
    return {4, kEnglishBase};
}

int LanguageBaseAtStart(int stored, bool systemIsRussian) {
    switch (stored) {
        case 2: return kRussianBase;
        case 4: return kEnglishBase;
        case 8: return kPortugueseBase;
        case 99: return systemIsRussian ? kRussianBase : kEnglishBase;
        default: return 0;
    }
}

LanguageItem CheckedLanguageItem(int stored, int base) {
    if (stored == 1) return LanguageItem::Default;
    switch (base) {
        case kRussianBase: return LanguageItem::Russian;
        case kPortugueseBase: return LanguageItem::Portuguese;
        case kEnglishBase: return LanguageItem::English;
        default: return LanguageItem::Default;
    }
}

}  // namespace tamrel

#pragma once
// The interface language: what the "Language" setting stores, which string
// table block it chooses, and which item of the Language menu is checked.
//
//   messages.setLanguageBase(LanguageBaseAtStart(settings.get(key::Language), systemIsRussian));
//   const LanguageChoice chosen = ChoiceOfLanguageItem(LanguageItem::Portuguese);  // {8, 3000}
#include <optional>

namespace tamrel {

// The items of the Language menu, top to bottom.
enum class LanguageItem { Default, Russian, English, Portuguese };

// What choosing an item stores in the setting, and the string table block
// it switches to at once (none for Default: the built-in texts come back
// at the next start).
struct LanguageChoice {
    int stored;
    std::optional<int> base;
};
LanguageChoice ChoiceOfLanguageItem(LanguageItem item);

// The block the stored setting chooses at start-up: 2 Russian, 4 English,
// 8 Portuguese, 99 the system's language (Russian or else English); any
// other value the built-in texts (base 0).
int LanguageBaseAtStart(int stored, bool systemIsRussian);

// The menu item that shows checked for the stored setting and the block in
// use: Default while the setting says so, else the block's language.
LanguageItem CheckedLanguageItem(int stored, int base);

}  // namespace tamrel

#pragma once
// Texts shown to the user, by number, in the active interface language.
// Every language has a block of the same layout: English 1000 + n, Russian
// 2000 + n, Portuguese 3000 + n. Base 0 means the built-in (Russian) texts.
#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tamrel {

struct StringEntry {
    int n;
    const char* utf8;
};

// The three blocks; each is terminated by an entry with n == 0.
extern const StringEntry kEnglishStrings[];
extern const StringEntry kRussianStrings[];
extern const StringEntry kPortugueseStrings[];
// The main window's texts, in blocks of the same layout.
extern const StringEntry kEnglishUiStrings[];
extern const StringEntry kRussianUiStrings[];
extern const StringEntry kPortugueseUiStrings[];
// The texts of the hotkeys and the clicker.
extern const StringEntry kEnglishHotkeyStrings[];
extern const StringEntry kRussianHotkeyStrings[];
extern const StringEntry kPortugueseHotkeyStrings[];
// The texts of the character panel and the object and target lists.
extern const StringEntry kEnglishCharPanelStrings[];
extern const StringEntry kRussianCharPanelStrings[];
extern const StringEntry kPortugueseCharPanelStrings[];
// The texts of the client launcher and the server list.
extern const StringEntry kEnglishLauncherStrings[];
extern const StringEntry kRussianLauncherStrings[];
extern const StringEntry kPortugueseLauncherStrings[];
// The review of outside-reaching scripts, failures, coordinates.
extern const StringEntry kEnglishLanguageStrings[];
extern const StringEntry kRussianLanguageStrings[];
extern const StringEntry kPortugueseLanguageStrings[];

// One table of texts in the three languages; every table is loaded.
struct StringTable {
    const StringEntry* english;
    const StringEntry* russian;
    const StringEntry* portuguese;
};
extern const StringTable kStringTables[];
extern const size_t kStringTableCount;
// The texts of the side tools.
extern const StringEntry kEnglishSideToolStrings[];
extern const StringEntry kRussianSideToolStrings[];
extern const StringEntry kPortugueseSideToolStrings[];

class Messages {
public:
    explicit Messages(int languageBase = 1000);

    void setLanguageBase(int base) { base_.store(base); }
    int languageBase() const { return base_.load(); }

    // Text of a message given by its English number (1425 and 2425 are the
    // same message), in the active language. User-facing texts are UTF-8;
    // script text (1251) is converted before it is joined to them.
    std::string text(int number) const;

    // "en", "ru" or "pt" to a base; -1 for anything else.
    static int BaseOfLanguageCode(std::string_view code);

private:
    std::atomic<int> base_;
    std::unordered_map<int, std::string> english_, russian_, portuguese_;
};

}  // namespace tamrel

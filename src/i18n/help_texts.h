#pragma once
// The texts of the Help and About windows: their numbers (the English
// number) and their blocks in the three languages.
#include "i18n/messages.h"

namespace tamrel {

extern const StringEntry kEnglishHelpStrings[];
extern const StringEntry kRussianHelpStrings[];
extern const StringEntry kPortugueseHelpStrings[];

namespace ui {

enum HelpText : int {
    kHelpCaption = 1700, kAboutCaption = 1701, kAboutVersion = 1702, kAboutReleased = 1703,
    kAboutClose = 1704, kAboutPurpose = 1705, kHelpNotLoaded = 1706,
};

}  // namespace ui
}  // namespace tamrel

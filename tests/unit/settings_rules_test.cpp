// The rules the views follow when they copy settings to their controls and
// back: the interface language, the reaction to an unreadable client value,
// the order of the character panel's caption check boxes.
#include <gtest/gtest.h>

#include "engine/options.h"
#include "engine/read_error_setting.h"
#include "shell/char_panel.h"
#include "shell/language_choice.h"

namespace tamrel {
namespace {

TEST(LanguageRule, TheStoredSettingChoosesTheBlockAtStart) {
    struct Case {
        int stored;
        bool systemIsRussian;
        int base;
    } cases[] = {
        {2, false, 2000}, {4, true, 1000},  {8, true, 3000},  {99, true, 2000},
        {99, false, 1000}, {1, true, 0},    {0, false, 0},    {3, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageBaseAtStart(c.stored, c.systemIsRussian), c.base) << c.stored << " " << c.systemIsRussian;
}

TEST(LanguageRule, AMenuItemStoresItsValueAndTheCheckFollowsTheBlock) {
    struct Case {
        LanguageItem item;
        int stored;
        int base;  // 0: none, the block stays until the next start
    } cases[] = {
        {LanguageItem::Default, 1, 0},
        {LanguageItem::Russian, 2, 2000},
        {LanguageItem::English, 4, 1000},
        {LanguageItem::Portuguese, 8, 3000},
    };
    for (const auto& c : cases) {
        const LanguageChoice choice = ChoiceOfLanguageItem(c.item);
        EXPECT_EQ(choice.stored, c.stored);
        EXPECT_EQ(choice.base.value_or(0), c.base);
        // What is stored and switched to shows checked, now and at the next start.
        const int base = choice.base.value_or(1000);
        EXPECT_EQ(CheckedLanguageItem(choice.stored, base), c.item);
        if (c.item != LanguageItem::Default)
            EXPECT_EQ(CheckedLanguageItem(choice.stored, LanguageBaseAtStart(choice.stored, false)), c.item);
    }
    // The built-in texts (base 0) show as Default whatever the setting holds.
    EXPECT_EQ(CheckedLanguageItem(99, 0), LanguageItem::Default);
}

TEST(ReadErrorRule, BitsOfTheSettingAndWhatTheMenuItemsMakeOfThem) {
    struct Case {
        int value;
        bool stop, pause, inform;
        int afterStop, afterPause, afterInform;
    } cases[] = {
        {0, false, false, false, 1, 2, 4},
        {1, true, false, false, 0, 2, 5},
        {2, false, true, false, 1, 0, 6},
        {3, false, false, false, 1, 2, 7},
        {4, false, false, true, 5, 6, 0},
        {5, true, false, true, 4, 6, 1},
        {6, false, true, true, 5, 4, 2},
    };
    for (const auto& c : cases) {
        const ReadErrorReaction r = ReadErrorReactionOf(c.value);
        EXPECT_EQ(r.stop, c.stop) << c.value;
        EXPECT_EQ(r.pause, c.pause) << c.value;
        EXPECT_EQ(r.inform, c.inform) << c.value;
        EXPECT_EQ(ToggledReadError(c.value, ReadErrorItem::Stop), c.afterStop) << c.value;
        EXPECT_EQ(ToggledReadError(c.value, ReadErrorItem::Pause), c.afterPause) << c.value;
        EXPECT_EQ(ToggledReadError(c.value, ReadErrorItem::Inform), c.afterInform) << c.value;
        // The engine reads the setting by the same rule.
        EngineOptions options;
        ASSERT_TRUE(options.setIntByKey("ErrorReadCP", c.value));
        EXPECT_EQ(options.stopOnReadError.load(), c.stop) << c.value;
        EXPECT_EQ(options.pauseOnReadError.load(), c.pause) << c.value;
        EXPECT_EQ(options.reportReadError.load(), c.inform) << c.value;
    }
}

// Each check box of the panel alone, top to bottom, and the ShowStat bit
// it stands for.
TEST(ShowStatRule, EachCaptionCheckBoxHasItsBit) {
    const int bitOfBox[kCaptionCheckBoxes] = {64, 32, 16, 2, 4, 8, 1, 128};
    for (int box = 0; box < kCaptionCheckBoxes; ++box) {
        std::array<bool, kCaptionCheckBoxes> boxes{};
        boxes[static_cast<size_t>(box)] = true;
        const CaptionChecks checks = ChecksOfBoxes(boxes);
        EXPECT_EQ(ShowStatOf(checks), bitOfBox[box]) << box;
        EXPECT_EQ(BoxesOfChecks(ChecksOfShowStat(bitOfBox[box])), boxes) << box;
    }
    std::array<bool, kCaptionCheckBoxes> some = {true, false, true, false, false, true, true, false};
    EXPECT_EQ(BoxesOfChecks(ChecksOfShowStat(ShowStatOf(ChecksOfBoxes(some)))), some);
}

}  // namespace
}  // namespace tamrel

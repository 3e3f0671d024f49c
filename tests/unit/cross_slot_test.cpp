// Slots write one another's variables while the owner reads and grows them;
// run under the thread sanitizer this must report no race.
#include <gtest/gtest.h>

#include "script_fixture.h"

namespace tamrel {
namespace {

TEST(CrossSlot, WritesWhileTheOwnerReads) {
    testing::ScriptFixture fx;
    auto owner = fx.slot(0);
    auto writer = fx.slot(1);
    owner->Shown = true;  // reports to the grid as well
    ASSERT_TRUE(owner->Start({"set #own #own + 1", "set %arr [#own] #v", "set $s #v", "set $copy #v"}, "0"));
    ASSERT_TRUE(writer->Start({"set #v.0 #v.0 + 1", "set %arr.0 [1 #v.0] w", "set $t.0 $s.0"}, "0"));
    // Until the owner has grown the array to 50 rows and the writer to 50 columns.
    auto grown = [&] {
        const auto arr = owner->Vars.array("arr");
        return arr && arr->rows.size() >= 50 && arr->columns >= 50;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!grown() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    writer->Stop();
    owner->Stop();
    writer->Join();
    owner->Join();
    EXPECT_TRUE(fx.boxes().empty());
    std::lock_guard lock(fx.ui.mutex);
    const auto& vars = fx.ui.vars[0];
    ASSERT_FALSE(vars.arrays.empty());
    EXPECT_GE(vars.arrays[0].rows.size(), 50u);
    EXPECT_GE(vars.arrays[0].columns, 50u);
}

}  // namespace
}  // namespace tamrel

// Slots write one another's variables while the owner reads and grows them;
// run under the thread sanitizer this must report no race.
#include <gtest/gtest.h>

#include <atomic>

#include "script_fixture.h"
#include "values/reserved_words.h"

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

// One slot writes a reserved word of another while that one starts passes
// (and so takes its run copies of the binding) as fast as it can.
TEST(CrossSlot, ReservedWordsOfARunningSlot) {
    class Writer : public ClientValues {
    public:
        std::unique_ptr<Batch> newBatch() override { return std::make_unique<Batch>(); }
        std::optional<std::string> read(Reserved, int, platform::RawProcess, int, Batch*) override { return "0"; }
        std::optional<std::string> lookupRecord(Reserved, std::string_view) override { return std::nullopt; }
        bool write(Reserved, platform::RawProcess, int, uint32_t) override {
            ++writes;
            return true;
        }
        std::atomic<int> writes{0};
    } writer;
    testing::ScriptFixture fx;
    fx.runtime.clientValues = &writer;
    auto one = fx.slot(1);
    one->ClientProcess = 7;
    auto zero = fx.slot(0);
    ASSERT_TRUE(one->Start({"set #n #n + 1"}, "0"));
    ASSERT_TRUE(zero->Start({"set lastobjectid.1 1000", "set lasttargetid.1 2000"}, "0"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (writer.writes < 200 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    zero->Stop();
    one->Stop();
    zero->Join();
    one->Join();
    EXPECT_GE(writer.writes, 200);
    EXPECT_TRUE(fx.boxes().empty());
}

}  // namespace
}  // namespace tamrel

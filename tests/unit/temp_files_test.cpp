// The temporary files of a write: names that never repeat, and the leftovers
// of a killed write removed by the next write of the same target, while
// other files are left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/sim/host_files.h"
#include "platform/temp_names.h"
#include "temp_folder.h"

namespace tamrel::platform {
namespace {

namespace fs = std::filesystem;

TEST(TempNames, OwnNamesAreKnownByTheirWholeForm) {
    const std::string own = "tamrel.ini" + TempNameSuffix(0x0123456789abcdefull);
    EXPECT_EQ(own, "tamrel.ini.~tamrel-0123456789abcdef.tmp");
    struct Case {
        const char* name;
        bool own;
    } cases[] = {
        {"tamrel.ini.~tamrel-0123456789abcdef.tmp", true},
        {"TAMREL.INI.~tamrel-0123456789abcdef.tmp", true},   // as the system compares names
        {"tamrel.ini.~tamrel-0123456789abcdeg.tmp", false},  // not a hex digit
        {"tamrel.ini.~tamrel-0123456789abcde.tmp", false},   // one digit short
        {"tamrel.ini.~1234-1.tmp", false},                   // another program's, or an older form
        {"other.ini.~tamrel-0123456789abcdef.tmp", false},   // another target's
        {"tamrel.ini", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOwnTempName("tamrel.ini", c.name), c.own) << c.name;
    std::set<uint64_t> tokens;
    for (int i = 0; i < 10000; ++i) tokens.insert(FreshTempToken());
    EXPECT_EQ(tokens.size(), 10000u);
}

TEST(TempNames, AWriteRemovesItsTargetsStaleLeftoversOnly) {
    const fs::path dir = testing::FreshTempFolder("tamrel_temps_");
    const fs::path target = dir / "tamrel.ini";
    auto make = [&](const std::string& name, bool old) {
        std::ofstream(dir / name) << "half a file";
        if (old) fs::last_write_time(dir / name, fs::file_time_type::clock::now() - std::chrono::minutes(5));
        return dir / name;
    };
    const fs::path stale = make("tamrel.ini" + TempNameSuffix(1), true);
    const fs::path busy = make("tamrel.ini" + TempNameSuffix(2), false);  // another writer's, just begun
    const fs::path foreign = make("tamrel.ini.~1234-1.tmp", true);
    const fs::path otherTarget = make("other.ini" + TempNameSuffix(3), true);

    ASSERT_TRUE(sim::WriteHostFile(target, "[Tamrel]\r\n"));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(otherTarget));
    // The write left no file of its own behind.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 4u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tamrel::platform

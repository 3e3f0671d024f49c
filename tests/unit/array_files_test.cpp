#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script_fixture.h"

namespace tamrel {
namespace {

namespace fs = std::filesystem;

class ArrayFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Array file names are lowered, so the folder is too.
        dir = fs::temp_directory_path() / ("tamrel_arrays_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + std::to_string(reinterpret_cast<uintptr_t>(this) & 0xffff));
        fs::create_directories(dir / "Scripts");
        fx.desktop.setProgramFolder(dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::vector<std::string>> Rows(const std::string& name) {
        std::lock_guard lock(fx.ui.mutex);
        for (const auto& a : fx.ui.vars[0].arrays)
            if (a.name == name) return a.rows;
        return {};
    }
    std::string Path(const std::string& name) { return (dir / name).string(); }

    testing::ScriptFixture fx;
    fs::path dir;
};

TEST_F(ArrayFilesTest, LoadAndSaveRoundTrip) {
    Write("in.txt", "1\t2\r\n3\t4\r\n");
    ASSERT_TRUE(fx.run({"load_array %a " + Path("in.txt"), "save_array %a out.txt", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(Rows("a"), (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "4"}}));
    EXPECT_EQ(Read(dir / "Scripts" / "out.txt"), "1\t2\t\r\n3\t4\t\r\n");
}

TEST_F(ArrayFilesTest, EmptyLinesKeepTheirRowsAndWindowsSelectFields) {
    Write("in.txt", "a\tb\tc\n\nd\te\tf\ng\th\ti\n");
    ASSERT_TRUE(fx.run({
        "load_array %all " + Path("in.txt"),
        // array_x 2, array_y 3, from line 3, field 2, 1 line, 5 fields
        "load_array %part 2 3 3 2 1 5 " + Path("in.txt"),
        "save_array %all 3 2 1 1 " + Path("saved.txt"),
        "save_array %none " + Path("none.txt"),
        "end_script",
    }));
    EXPECT_TRUE(fx.boxes().empty());
    const auto all = Rows("all");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(all[3][2], "i");
    const auto part = Rows("part");
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[1], (std::vector<std::string>{"", "", "e", "f"}));
    EXPECT_EQ(Read(dir / "saved.txt"), "e\t\r\n");
    EXPECT_TRUE(fs::exists(dir / "none.txt"));
    EXPECT_EQ(Read(dir / "none.txt"), "");
}

TEST_F(ArrayFilesTest, MissingFileEndsTheRunAndKeepsOldFiles) {
    Write("keep.txt", "old\r\n");
    ASSERT_TRUE(fx.run({"load_array %a " + Path("missing.txt"), "save_array %a " + Path("keep.txt")}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(0): Error, check the script!EInOutError       ");
    EXPECT_EQ(Read(dir / "keep.txt"), "old\r\n");
}

TEST_F(ArrayFilesTest, UnwritableFileIsAnError) {
    ASSERT_TRUE(fx.run({"set %a [1] x", "save_array %a " + Path("no_such_folder/out.txt")}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(1): Error, check the script!EInOutError       ");
}

}  // namespace
}  // namespace tamrel

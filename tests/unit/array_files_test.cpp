/*
 * Tests the load_array and save_array script commands, with scripts run through a ScriptFixture
 * whose simulated desktop uses a fresh temporary folder as its program folder. Each test writes
 * input files into that folder and runs a short script. It then checks three things: the array
 * rows the fixture's UI recorded, the exact bytes left on disk, and the message boxes the run
 * raised. Errors are shown as a single box whose text begins with the failing line's index in
 * parentheses, and the run then stops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "script_fixture.h"
#include "temp_folder.h"

namespace tamrel {
namespace {

namespace fs = std::filesystem;

class ArrayFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Array file names are lowered, so the folder is too.
        dir = testing::FreshTempFolder("tamrel_arrays_");
        // Relative save names land in this subfolder, as the round-trip test reads out.txt from
        // dir/Scripts.
        fs::create_directories(dir / "Scripts");
        fx.desktop.setProgramFolder(dir.string());
    }
    // Removes everything the scripts wrote too, so no test sees another's files.
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, and binary mode
        // keeps "\r\n" exactly as given.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Returns the stored bytes untranslated, so tests can compare line endings and trailing tabs
    // exactly.
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Takes the UI's mutex because slots report variables from their own threads. Returns an empty
    // list when the first reported slot has no array of that name.
    std::vector<std::vector<std::string>> Rows(const std::string& name) {
        std::lock_guard lock(fx.ui.mutex);
        for (const auto& a : fx.ui.vars[0].arrays)
            if (a.name == name) return a.rows;
        return {};
    }
    // Absolute paths let scripts reach files outside the Scripts subfolder.
    std::string Path(const std::string& name) { return (dir / name).string(); }

    testing::ScriptFixture fx;
    fs::path dir;
};

TEST_F(ArrayFilesTest, LoadAndSaveRoundTrip) {
    Write("in.txt", "1\t2\r\n3\t4\r\n");
    ASSERT_TRUE(fx.run({"load_array %a " + Path("in.txt"), "save_array %a out.txt", "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(Rows("a"), (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "4"}}));
    // Saving puts a tab after every field, including the last, so row {"1","2"} becomes
    // "1\t2\t\r\n".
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
    // The empty second input line still gives a row, padded with empty cells to the width of the
    // others.
    EXPECT_EQ(all[1], (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(all[3][2], "i");
    const auto part = Rows("part");
    ASSERT_EQ(part.size(), 2u);
    EXPECT_EQ(part[1], (std::vector<std::string>{"", "", "e", "f"}));
    // The window starts at row 3 ({"d","e","f"}), column 2, and spans one line and one field, so
    // only "e" is written.
    EXPECT_EQ(Read(dir / "saved.txt"), "e\t\r\n");
    // An array never set still creates its file, with no bytes in it.
    EXPECT_TRUE(fs::exists(dir / "none.txt"));
    EXPECT_EQ(Read(dir / "none.txt"), "");
}

TEST_F(ArrayFilesTest, MissingFileEndsTheRunAndKeepsOldFiles) {
    Write("keep.txt", "old\r\n");
    ASSERT_TRUE(fx.run({"load_array %a " + Path("missing.txt"), "save_array %a " + Path("keep.txt")}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    // "(0)" is the failing first line. The run ends there, so the save to keep.txt never happens.
    EXPECT_EQ(fx.boxes()[0].text, "(0): Error, check the script!EInOutError       ");
    EXPECT_EQ(Read(dir / "keep.txt"), "old\r\n");
}

TEST_F(ArrayFilesTest, WordsFromTheFifthOnAreTakenAsWritten) {
    std::string lines;
    // Each line ends in a tab before CRLF, the same form save_array writes.
    for (int i = 1; i <= 20; ++i) lines += std::to_string(i) + "\t\r\n";
    Write("twenty.txt", lines);
    // count_x is written 010: ten lines, not hexadecimal sixteen.
    ASSERT_TRUE(fx.run({"load_array %b 1 1 1 1 010 " + Path("twenty.txt"), "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(Rows("b").size(), 10u);
}

TEST_F(ArrayFilesTest, CyrillicArrayNamesAreOneArray) {
    // \xC1 is Б and \xE1 б; \xC4 is Д and \xE4 д (Windows-1251).
    Write("in.txt", "q\r\n");
    // Б is set and saved, while Д is loaded and then read both by its own name and by its
    // lower-case form. Both reads give "q".
    ASSERT_TRUE(fx.run({"set %\xC1 [1 1] x", "save_array %\xC1 " + Path("b.txt"),
                        "load_array %\xC4 " + Path("in.txt"), "set $d %\xC4 [1 1]", "set $e %\xE4 [1 1]",
                        "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_EQ(Read(dir / "b.txt"), "x\t\r\n");
    EXPECT_EQ(fx.str("d"), "q");
    EXPECT_EQ(fx.str("e"), "q");
}

TEST_F(ArrayFilesTest, FoldersAreNeitherReadNorWritten) {
    fs::create_directories(dir / "folder");
    const std::string kFault = "Error, check the script!EInOutError       ";
    const std::vector<std::string> lines[] = {
        {"load_array %a " + Path("folder")},
        {"set %a [1] x", "save_array %a " + Path("folder")},
        {"set %a [1] x", "save_array %a " + Path("folder") + "/"},
    };
    for (const auto& script : lines) {
        // A fresh fixture per script makes the box and end counts cover that script alone.
        testing::ScriptFixture run;
        run.desktop.setProgramFolder(dir.string());
        // run succeeds even when the script fails: the failure shows up only as a box and an Error
        // end.
        ASSERT_TRUE(run.run(script)) << script.back();
        ASSERT_EQ(run.boxes().size(), 1u) << script.back();
        EXPECT_NE(run.boxes()[0].text.find(kFault), std::string::npos) << script.back();
        EXPECT_EQ(run.ends().back().second, RunEnd::Error);
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(ArrayFilesTest, TwoWritersNeverTearTheFile) {
    // Slots 0 and 1 save different arrays to one file while slot 2 reads it:
    // every read sees one writer's whole content.
    std::string rowsA, rowsB;
    // At 200 fields each, a read that caught a file partway written would match neither whole
    // content.
    for (int i = 0; i < 200; ++i) rowsA += "a\t", rowsB += "bb\t";
    const std::string wholeA = rowsA + "\r\n", wholeB = rowsB + "\r\n";
    // Seeding the file with A's content lets the first reads already compare against a whole file.
    Write("shared.txt", wholeA);
    auto a = fx.slot(0), b = fx.slot(1);
    std::vector<std::string> setA, setB;
    // Started directly on slots 0 and 1 so both loop endlessly and overlap, rather than running
    // one after the other.
    ASSERT_TRUE(a->Start({"for #i 1 200", "set %a [1 #i] a", "end_for", "while 1 = 1",
                          "save_array %a " + Path("shared.txt"), "end_while"}, "0"));
    ASSERT_TRUE(b->Start({"for #i 1 200", "set %a [1 #i] bb", "end_for", "while 1 = 1",
                          "save_array %a " + Path("shared.txt"), "end_while"}, "0"));
    int torn = 0;
    for (int i = 0; i < 300; ++i) {
        // Windows may refuse to open the file for the moment it is replaced.
        std::ifstream in(dir / "shared.txt", std::ios::binary);
        // A read that could not open the file counts neither as whole nor as torn.
        if (!in) continue;
        std::ostringstream seen;
        seen << in.rdbuf();
        if (seen.str() != wholeA && seen.str() != wholeB) ++torn;
    }
    // The loops never end on their own, so each slot must be stopped before it is joined.
    a->Stop();
    b->Stop();
    a->Join();
    b->Join();
    EXPECT_EQ(torn, 0);
    EXPECT_TRUE(fx.boxes().empty());
}

TEST_F(ArrayFilesTest, UnwritableFileIsAnError) {
    // The missing parent folder fails the second line, hence "(1)" below.
    ASSERT_TRUE(fx.run({"set %a [1] x", "save_array %a " + Path("no_such_folder/out.txt")}));
    ASSERT_EQ(fx.boxes().size(), 1u);
    EXPECT_EQ(fx.boxes()[0].text, "(1): Error, check the script!EInOutError       ");
}

#ifndef _WIN32
// save_array writes the file the user named: through a link (the link stays,
// the file it names gets the rows), and never in place of a pipe, a device
// or a folder, which are the error of an unwritable file with nothing changed.
TEST_F(ArrayFilesTest, LinksAreWrittenThroughAndOtherFilesAreRefused) {
    Write("real.txt", "old");
    fs::create_symlink("real.txt", dir / "link.txt");
    fs::create_symlink("link.txt", dir / "chain.txt");
    // The dangling link names new.txt, which the save must create.
    fs::create_symlink("new.txt", dir / "dangling.txt");
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("pipe", dir / "pipelink.txt");
    fs::create_directory(dir / "folder");
    ASSERT_TRUE(fx.run({"set %a [1] x", "save_array %a " + Path("link.txt"), "save_array %a " + Path("chain.txt"),
                        "save_array %a " + Path("dangling.txt"), "end_script"}));
    EXPECT_TRUE(fx.boxes().empty());
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "chain.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "dangling.txt"));
    EXPECT_EQ(Read(dir / "real.txt"), "x\t\r\n");
    EXPECT_EQ(Read(dir / "new.txt"), "x\t\r\n");

    // Each name gets a fresh fixture. Its program folder is not set, but the paths are absolute.
    for (const std::string name : {"pipe", "pipelink.txt", "folder"}) {
        testing::ScriptFixture again;
        ASSERT_TRUE(again.run({"set %a [1] x", "save_array %a " + Path(name), "end_script"}));
        ASSERT_EQ(again.boxes().size(), 1u) << name;
        EXPECT_EQ(again.boxes()[0].text, "(1): Error, check the script!EInOutError       ") << name;
    }
    // The pipe is still a pipe, so the refused save did not replace it with a regular file.
    EXPECT_EQ(fs::status(dir / "pipe").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    for (const auto& entry : fs::directory_iterator(dir))  // no temporary file left behind
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}
#endif

}  // namespace
}  // namespace tamrel

namespace tamrel {
namespace {

// The simulated desktop's files are named as on Windows: a lowered path
// still finds folders and files written with capitals, and a file with
// capitals is replaced rather than joined by a second one.
TEST_F(ArrayFilesTest, PathsResolveWithoutRegardToCase) {
    // The folders and file are created with capitals on disk.
    fs::create_directories(dir / "Data" / "Sub");
    Write("Data/Sub/In.txt", "a\tb\r\n");
    ASSERT_TRUE(fx.run({"load_array %a " + Path("Data/Sub/In.txt"), "save_array %a " + Path("Data/Sub/x.txt"),
                        "end_script"}));
    EXPECT_EQ(Rows("a"), (std::vector<std::vector<std::string>>{{"a", "b"}}));
    EXPECT_EQ(Read(dir / "Data" / "Sub" / "x.txt"), "a\tb\t\r\n");
    // The name differs from In.txt only in case, so the save must overwrite In.txt.
    ASSERT_TRUE(fx.run({"set %b [1 1] c", "save_array %b " + Path("DATA/sub/IN.TXT"), "end_script"}));
    EXPECT_EQ(Read(dir / "Data" / "Sub" / "In.txt"), "c\t\r\n");
    size_t files = 0;
    // Only In.txt and x.txt are counted: no third file was made for the upper-case name.
    for (const auto& e : fs::directory_iterator(dir / "Data" / "Sub")) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u);
}

}  // namespace
}  // namespace tamrel

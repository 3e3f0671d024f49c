// 1251 text conversion and Files on the real file system.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_parts.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

TEST(Win32Text, ConvertsBetween1251AndUtf16) {
    struct Case {
        std::string cp1251;
        std::wstring utf16;
    };
    const Case cases[] = {
        {"", L""},
        {"Ultima Online", L"Ultima Online"},
        {"\xC0\xE1\xE2\xDF\xFF", L"\u0410\u0431\u0432\u042F\u044F"},  // Абв Яя
        {"\xA8\xB8 \xB9 \x80 \x88", L"\u0401\u0451 \u2116 \u0402 \u20AC"},  // Ёё № Ђ €
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideFrom1251(c.cp1251), c.utf16);
        EXPECT_EQ(Cp1251FromWide(c.utf16), c.cp1251);
    }
    // The expected "a?b" shows that a character with no 1251 form becomes one question mark while
    // the characters around it are kept.
    EXPECT_EQ(Cp1251FromWide(L"a\u4E2Db"), "a?b");  // no 1251 form
}

class Win32Files : public testing::Test {
protected:
    void SetUp() override {
        // The static counter grows on each SetUp, so every test in this process gets a folder of
        // its own even if an earlier tree could not be removed.
        static int counter = 0;
        folder_ = e2e::TempFolder1251() + "\\tamrel-e2e-" + std::to_string(e2e::CurrentProcessId()) + "-" +
                  std::to_string(++counter);
        // A fatal failure in SetUp skips the test body, so no test runs without its folder.
        ASSERT_TRUE(e2e::CreateFolder(folder_));
    }
    void TearDown() override { e2e::RemoveTree(folder_); }

    std::string in(const std::string& name) const { return folder_ + "\\" + name; }

    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    Files& files_ = platform_->files();
    std::string folder_;
};

TEST_F(Win32Files, CyrillicNameRoundTripsEveryByteAndIsReplacedWhole) {
    const std::string name = "\xD2\xE5\xF1\xF2 \xF4\xE0\xE9\xEB.txt";  // "Тест файл.txt"
    std::string bytes;
    // All 256 byte values and mixed line ends show that write and read translate nothing: a CR/LF
    // conversion or a stop at a zero byte would change the contents.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    bytes += "\r\n\n\r";

    ASSERT_TRUE(files_.write(in(name), bytes));
    EXPECT_TRUE(files_.exists(in(name)));
    EXPECT_TRUE(e2e::ExistsWide(WideFrom1251(folder_) + L"\\\u0422\u0435\u0441\u0442 \u0444\u0430\u0439\u043B.txt"))
        << "the name must be the Cyrillic one whatever the system code page";
    EXPECT_EQ(files_.read(in(name)), bytes);

    // A shorter write, then an empty one, checks that the old file is replaced whole and no tail
    // of the longer contents is left.
    ASSERT_TRUE(files_.write(in(name), "short"));
    EXPECT_EQ(files_.read(in(name)), "short");
    ASSERT_TRUE(files_.write(in(name), ""));
    EXPECT_EQ(files_.read(in(name)), "");
    EXPECT_EQ(e2e::FolderEntries(folder_), std::vector<std::string>{name}) << "no temporary file is left";
}

TEST_F(Win32Files, MissingFilesAndFolders) {
    EXPECT_EQ(files_.read(in("none.txt")), std::nullopt);
    EXPECT_FALSE(files_.exists(in("none.txt")));
    EXPECT_TRUE(files_.exists(folder_));
    // A folder counts as existing but cannot be read, so exists does not mean readable.
    EXPECT_EQ(files_.read(folder_), std::nullopt);
    // A write does not create a missing folder, and the listing after it confirms nothing was left
    // behind.
    EXPECT_FALSE(files_.write(in("no folder\\a.txt"), "x"));
    EXPECT_TRUE(e2e::FolderEntries(folder_).empty());
}

TEST_F(Win32Files, FailedWriteKeepsTheOldFile) {
    struct Hold {
        const char* what;
        std::function<std::shared_ptr<void>(const std::string&)> apply;  // released when the result is dropped
    };
    const Hold holds[] = {
        {"read-only file",
         [](const std::string& path) {
             e2e::SetReadOnly(path, true);
             // A null pointer with a deleter still runs the deleter when the last copy is dropped,
             // which clears the read-only flag at the end of the inner block.
             return std::shared_ptr<void>(nullptr, [path](void*) { e2e::SetReadOnly(path, false); });
         }},
        {"file held open without delete sharing",
         [](const std::string& path) {
             auto lock = std::make_shared<e2e::FileLock>(path);
             EXPECT_TRUE(lock->locked());
             return std::shared_ptr<void>(lock);
         }},
    };
    for (const auto& hold : holds) {
        SCOPED_TRACE(hold.what);
        const std::string path = in("settings.ini");
        ASSERT_TRUE(files_.write(path, "old contents"));
        {
            // The hold lives only in this block, so the read after it checks the file once the
            // hold has been released.
            auto held = hold.apply(path);
            EXPECT_FALSE(files_.write(path, "new"));
            EXPECT_EQ(files_.read(path), "old contents");
        }
        EXPECT_EQ(files_.read(path), "old contents");
        EXPECT_EQ(e2e::FolderEntries(folder_), std::vector<std::string>{"settings.ini"}) << "no temporary file is left";
    }
}

// "NUL" is no file: a write to it keeps nothing and succeeds, as it does in
// Windows programs; "CON" and the other devices are unwritable files. A
// folder is never replaced by a file.
TEST_F(Win32Files, DeviceNamesAndFoldersAreNoFiles) {
    for (const std::string& name : {std::string("NUL"), std::string("nul.txt"), in("Nul")}) {
        EXPECT_TRUE(files_.write(name, "kept nowhere")) << name;
    }
    // Nothing was made in the folder (a device name "exists" in every
    // folder, so the folder's listing is what tells).
    WIN32_FIND_DATAW entry;
    // The folder is listed through the wide API itself rather than through Files; any entry other
    // than "." and ".." would mean a device write made a file.
    const HANDLE listing = FindFirstFileW((WideFrom1251(folder_) + L"\\*").c_str(), &entry);
    ASSERT_NE(listing, INVALID_HANDLE_VALUE);
    int entries = 0;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") ++entries;
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    EXPECT_EQ(entries, 0);
    // Each device is tried bare and inside the folder; unlike NUL, these writes must report
    // failure.
    for (const std::string& name : {std::string("CON"), in("con.log"), std::string("COM1"), in("lpt1")}) {
        EXPECT_FALSE(files_.write(name, "x")) << name;
    }
    ASSERT_TRUE(e2e::CreateFolder(in("folder")));
    // The write fails and the folder is still there afterwards.
    EXPECT_FALSE(files_.write(in("folder"), "x"));
    EXPECT_TRUE(files_.exists(in("folder")));
}

// A file above the cap is refused without being read; one at it is read.
TEST_F(Win32Files, ReadAtMostRefusesLargerFiles) {
    ASSERT_TRUE(files_.write(in("ten.txt"), "0123456789"));
    bool tooLarge = false;
    // Ten bytes against a cap of 9 is refused with tooLarge set, while a cap of 10 is accepted, so
    // the cap is inclusive.
    EXPECT_FALSE(files_.readAtMost(in("ten.txt"), 9, tooLarge));
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(files_.readAtMost(in("ten.txt"), 10, tooLarge), "0123456789");
    EXPECT_FALSE(tooLarge);
    // A missing file fails with tooLarge left false, so a caller can tell a missing file from an
    // oversized one.
    EXPECT_FALSE(files_.readAtMost(in("missing.txt"), 10, tooLarge));
    EXPECT_FALSE(tooLarge);
}

TEST_F(Win32Files, ProgramFolderHoldsTheProgram) {
    const std::string folder = files_.programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(files_.separator(), '\\');
    // The folder has no trailing separator, so callers join it with the separator and a name, as
    // the next check does.
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(files_.exists(folder + "\\tamrel_win32_tests.exe"));
}

}  // namespace
}  // namespace tamrel::platform::win32

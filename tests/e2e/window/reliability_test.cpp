// Tamrel.exe as a player meets it: every way a slot starts goes through the
// review of what it can run (Start, the slot's hotkey, a script's
// start_script), and settings files as editors save them keep every key.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/ini_file.h"
#include "tamrel_process.h"
#include "text/text_form.h"

namespace {

using namespace tamrel_window_test;

HWND ReviewOf(DWORD pid) {
    return TopWindowOf(pid, [](HWND w) { return HasClass(w, L"#32770") && GetDlgItem(w, 101) != nullptr; });
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Three slots and the procedures file: slot 0 is harmless but calls a
// procedure that writes a file outside the program's folder; slot 1 writes
// one itself and has the hotkey Alt+S; slot 2, harmless, starts slot 1 and is
// started from the command line. Cancel runs nothing, and start_script does
// not start what was never reviewed.
TEST_F(TamrelWindowTest, EveryStartPathIsReviewedAndCancelRunsNothing) {
    const std::string called = folder_ + "\\called.txt", written = folder_ + "\\written.txt";
    const std::string harmless = folder_ + "\\harmless.txt", reach = folder_ + "\\reach.txt",
                      starter = folder_ + "\\starter.txt", procedures = folder_ + "\\procs.txt";
    std::ofstream(harmless, std::ios::binary) << "call tidy\r\nwait 20s\r\n";
    std::ofstream(procedures, std::ios::binary)
        << "proc tidy\r\nset %a [1 1] x\r\nsave_array %a " << called << "\r\nend_proc\r\n";
    std::ofstream(reach, std::ios::binary) << "set %a [1 1] x\r\nsave_array %a " << written << "\r\nwait 20s\r\n";
    std::ofstream(starter, std::ios::binary) << "start_script 1\r\nwait 20s\r\n";
    std::ofstream(ini_, std::ios::binary) << "[Hotkeys]\r\nEnableHK=1\r\nScriptHKList_1=True,S,0,1,0\r\n"
                                             "[Script]\r\nLast_script0=" + harmless + "\r\nLast_script1=" + reach +
                                                 "\r\nLast_script2=" + starter + "\r\nLast_script99=" + procedures +
                                                 "\r\nCurrent_script=0\r\n";
    TamrelProcess tamrel("/i" + ini_ + " /r2");
    ASSERT_TRUE(tamrel.ready());

    // start_script from slot 2: slot 1 is not started; the script says why.
    ASSERT_TRUE(WaitUntil([] { return FindBox() != nullptr; }, 20000));
    EXPECT_NE(BoxText(FindBox()).find(L"start_script: slot 1 was not started"), std::wstring::npos)
        << Narrow(BoxText(FindBox()));
    PostMessageW(FindBox(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([] { return FindBox() == nullptr; }));
    EXPECT_EQ(ReviewOf(tamrel.processId()), nullptr);

    // Start on slot 0: the review lists the procedure's line, not the script's.
    PostMessageW(tamrel.control(IDC_START), BM_CLICK, 0, 0);
    HWND review = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (review = ReviewOf(tamrel.processId())) != nullptr; }));
    const std::wstring listed = TextOf(GetDlgItem(review, 101));
    EXPECT_NE(listed.find(L"Procedures file, line 3: writes a file outside the program's folder"), std::wstring::npos)
        << Narrow(listed);
    PostMessageW(GetDlgItem(review, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReviewOf(tamrel.processId()) == nullptr; }));
    e2e::Pump(300);
    EXPECT_FALSE(tamrel.checked(IDC_START));

    // Slot 1's own hotkey, the slot not shown.
    PressKeys({VK_MENU}, 'S');
    ASSERT_TRUE(WaitUntil([&] { return (review = ReviewOf(tamrel.processId())) != nullptr; }));
    EXPECT_NE(TextOf(GetDlgItem(review, 101)).find(L"Line 2: writes a file outside the program's folder"),
              std::wstring::npos);
    PostMessageW(GetDlgItem(review, IDCANCEL), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return ReviewOf(tamrel.processId()) == nullptr; }));
    e2e::Pump(500);
    EXPECT_FALSE(Exists(called));
    EXPECT_FALSE(Exists(written));
    EXPECT_EQ(ReadFile(ini_).find("[Trust]"), std::string::npos);

    // Run on the hotkey's review: slot 1 runs and writes its file.
    PressKeys({VK_MENU}, 'S');
    ASSERT_TRUE(WaitUntil([&] { return (review = ReviewOf(tamrel.processId())) != nullptr; }));
    PostMessageW(GetDlgItem(review, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return Exists(written); }));
    EXPECT_FALSE(Exists(called));
    EXPECT_TRUE(tamrel.closeAndWait());
}

// A settings file as Notepad saves it (UTF-8 with its mark), with CR line
// ends, or in UTF-16: Tamrel.exe reads every key and writes them all back at
// exit, in the form the file came in.
TEST_F(TamrelWindowTest, SettingsFilesAsEditorsSaveThemKeepEveryKey) {
    const std::string script = folder_ + "\\restored.txt";
    std::ofstream(script, std::ios::binary) << "wait 1\r\n";
    const std::string body = "[Tamrel]\r\nSOT=7\r\nMinToTray=0\r\n#Note=kept\r\n[Makros_1]\r\nName=Hi\r\n"
                             "String_1=\xCF\xF0\xE8\xE2\xE5\xF2\r\n"  // "Привет"
                             "[Script]\r\nLast_script0=" + script + "\r\nScript_delay0=77\r\n";
    std::string crOnly = body;
    for (size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) crOnly.erase(at + 1, 1);
    const std::pair<tamrel::TextEncoding, std::string> forms[] = {
        {tamrel::TextEncoding::Utf8Bom, tamrel::EncodeTextFile(body, {tamrel::TextEncoding::Utf8Bom})},
        {tamrel::TextEncoding::Cp1251, crOnly},
        {tamrel::TextEncoding::Utf16LeBom, tamrel::EncodeTextFile(body, {tamrel::TextEncoding::Utf16LeBom})},
    };
    const tamrel::IniFile expected = tamrel::IniFile::Parse(body);
    for (const auto& [encoding, bytes] : forms) {
        std::ofstream(ini_, std::ios::binary | std::ios::trunc) << bytes;
        {
            TamrelProcess tamrel("/i" + ini_);
            ASSERT_TRUE(tamrel.ready()) << static_cast<int>(encoding);
            EXPECT_EQ(tamrel.text(IDC_DELAY), L"77") << static_cast<int>(encoding);
            EXPECT_TRUE(tamrel.closeAndWait());
        }
        const tamrel::DecodedText saved = tamrel::DecodeTextFile(ReadFile(ini_));
        ASSERT_EQ(saved.error, "") << static_cast<int>(encoding);
        EXPECT_EQ(saved.form.encoding, encoding);
        const tamrel::IniFile after = tamrel::IniFile::Parse(saved.text);
        for (const auto& [section, keys] : expected.sectionsAndKeys())
            for (const auto& key : keys)
                EXPECT_EQ(after.value(section, key), expected.value(section, key))
                    << static_cast<int>(encoding) << " [" << section << "] " << key;
    }
}

}  // namespace

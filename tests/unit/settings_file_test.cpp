// The settings file: strict reading, writing only when modified, and a file
// with every key changed surviving a load and a save.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sim/sim_desktop.h"
#include "shell/settings_io.h"
#include "temp_folder.h"

namespace tamrel {
namespace {

TEST(IniFile, StrictIntegersAndBooleans) {
    // Section and key names match without regard to case. Integers are strict, so "12x" throws.
    // "1abc" reads true, but "True" and an empty value throw.
    const IniFile ini = IniFile::Parse(
        "[Tamrel]\r\nsot=12\r\nBad=12x\r\nB1=1abc\r\nB0=0\r\nBT=True\r\nBE=\r\n[other]\r\nk=v\r\n");
    EXPECT_EQ(ini.readInteger("TAMREL", "SOT", 31), 12);  // names without regard to case
    EXPECT_EQ(ini.readInteger("Tamrel", "Missing", 31), 31);
    EXPECT_THROW(ini.readInteger("Tamrel", "Bad", 0), SettingsValueError);
    EXPECT_TRUE(ini.readBool("Tamrel", "B1", false));
    EXPECT_FALSE(ini.readBool("Tamrel", "B0", true));
    EXPECT_THROW(ini.readBool("Tamrel", "BT", false), SettingsValueError);
    EXPECT_THROW(ini.readBool("Tamrel", "BE", false), SettingsValueError);
    EXPECT_EQ(ini.readString("Other", "K", ""), "v");
}

TEST(IniFile, WritesTheFileOnlyWhenModified) {
    platform::sim::SimDesktop desktop;
    auto& files = desktop.files();
    const auto dir = std::filesystem::temp_directory_path() / "tamrel_ini_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "t.ini").string();
    // Removing any file left from an earlier run makes Load start with no file.
    std::filesystem::remove(path);
    IniFile missing = IniFile::Load(files, path);
    // Saving an unmodified file reports success but creates no file.
    EXPECT_TRUE(missing.save(files, path));
    EXPECT_FALSE(files.exists(path));  // nothing written, nothing made

    missing.writeBool("A", "On", true);
    ASSERT_TRUE(missing.save(files, path));
    // A modified save writes CRLF line ends and a blank line after each section.
    EXPECT_EQ(*files.read(path), "[A]\r\nOn=1\r\n\r\n");
    files.write(path, "[A]\nOn=1\n; kept as it is\n");
    IniFile again = IniFile::Load(files, path);
    EXPECT_TRUE(again.save(files, path));
    // A file that is loaded and saved unchanged keeps its bytes, including its LF ends and comment
    // line.
    EXPECT_EQ(*files.read(path), "[A]\nOn=1\n; kept as it is\n");
    std::filesystem::remove_all(dir);
}

// A settings file as editors save it: with Notepad's byte-order mark, with
// CR line ends, in UTF-16. Every key is read, and a save writes them all back
// in the form the file came in.
TEST(IniFile, FilesAsEditorsSaveThemKeepEveryKey) {
    platform::sim::SimDesktop desktop;
    auto& files = desktop.files();
    const auto dir = testing::FreshTempFolder("tamrel_ini_forms_");
    const std::string path = (dir / "t.ini").string();
    // The path holds the 1251 byte \xD1. utf8Body holds the same letter as \xD0\xA1, and every
    // form must read back as \xD1.
    const std::string body = "[Tamrel]\r\nSOT=7\r\nMinToTray=1\r\n\r\n[Script]\r\nLast_script0=C:\\\xD1\\a.txt\r\n\r\n";
    struct Form {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    };
    std::string utf16;
    // UTF-16 starts with the FF FE mark. ASCII bytes then get a zero high byte, and the letter
    // becomes 0x21 0x04.
    for (char c : std::string("\xFF\xFE")) utf16 += c;
    const std::string utf8Body = "[Tamrel]\r\nSOT=7\r\nMinToTray=1\r\n\r\n[Script]\r\nLast_script0=C:\\\xD0\xA1\\a.txt\r\n\r\n";
    for (char c : utf8Body) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0xD0) continue;  // С is U+0421: its UTF-16 is written below
        if (b == 0xA1) { utf16 += '\x21'; utf16 += '\x04'; continue; }
        utf16 += c;
        utf16 += '\0';
    }
    std::string crOnly = body;
    // Each \n after a \r is erased, which leaves CR-only line ends.
    for (size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) crOnly.erase(at + 1, 1);
    const Form forms[] = {
        {"1251", body, TextEncoding::Cp1251},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8Body, TextEncoding::Utf8Bom},
        {"CR alone", crOnly, TextEncoding::Cp1251},
        {"UTF-16", utf16, TextEncoding::Utf16LeBom},
    };
    // For each form: detect its encoding and read the keys. Then add key Fl, save, and reload. The
    // reloaded file must keep the encoding, every section and key, and the 1251 path.
    for (const Form& f : forms) {
        ASSERT_TRUE(files.write(path, f.bytes));
        IniFile ini = IniFile::Load(files, path);
        EXPECT_EQ(ini.form().encoding, f.encoding) << f.name;
        EXPECT_EQ(ini.readInteger("Tamrel", "SOT", 31), 7) << f.name;
        EXPECT_TRUE(ini.readBool("Tamrel", "MinToTray", false)) << f.name;
        EXPECT_EQ(ini.readString("Script", "Last_script0", "x"), "C:\\\xD1\\a.txt") << f.name;
        ini.writeString("Tamrel", "Fl", "1");
        ASSERT_TRUE(ini.save(files, path));
        const IniFile again = IniFile::Load(files, path);
        EXPECT_EQ(again.form().encoding, f.encoding) << f.name;
        EXPECT_EQ(again.sectionsAndKeys(), ini.sectionsAndKeys()) << f.name;
        EXPECT_EQ(again.readString("Script", "Last_script0", "x"), "C:\\\xD1\\a.txt") << f.name;
        EXPECT_EQ(again.value("Tamrel", "Fl"), "1") << f.name;
    }
    std::filesystem::remove_all(dir);
}

// A file that cannot be read whole is refused with its name and reason, and
// nothing is written over it.
TEST(IniFile, AFileThatCannotBeReadWholeIsRefusedAndLeftAsItIs) {
    platform::sim::SimDesktop desktop;
    auto& files = desktop.files();
    const auto dir = testing::FreshTempFolder("tamrel_ini_refused_");
    const std::string path = (dir / "t.ini").string();
    const std::string cases[] = {
        "\xEF\xBB\xBF[Tamrel]\r\nCaption=\xE4\xB8\xAD\r\n",              // a character 1251 has not
        std::string("[\0T\0]\0\r\0\n\0", 10),                             // UTF-16 without its mark
        std::string("\xFF\xFE[\0T\0]\0\r\0\n\0k\0=\0\x3D\xD8\x00\xDE", 20),  // a pair 1251 has not
    };
    for (const std::string& bytes : cases) {
        ASSERT_TRUE(files.write(path, bytes));
        try {
            IniFile::Load(files, path);
            ADD_FAILURE() << "read: " << bytes;
        } catch (const SettingsFileRefused& e) {
            EXPECT_NE(std::string(e.what()).find("t.ini\" cannot be read: "), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("it is not read and not written"), std::string::npos) << e.what();
        }
        // Every refused file is left byte for byte as it was written.
        EXPECT_EQ(*files.read(path), bytes);
    }
    std::filesystem::remove_all(dir);
}

// A file of many keys reads in linear time, and the first of two equal
// keys counts.
TEST(IniFile, ManyKeysAndTheFirstOfTwoEqualKeys) {
    std::string text = "[S]\n";
    for (int i = 0; i < 200000; ++i) text += "Key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    // "key7" differs from "Key7" only in case, so it is a duplicate, and the earlier "7" is the
    // one read.
    text += "key7=late\n";
    IniFile ini = IniFile::Parse(text);
    EXPECT_EQ(ini.value("s", "KEY199999"), "199999");
    EXPECT_EQ(ini.value("S", "Key7"), "7");
    ini.deleteKey("S", "Key0");
    EXPECT_FALSE(ini.valueExists("S", "Key0"));
    EXPECT_EQ(ini.value("S", "Key1"), "1");
    ini.writeString("S", "KEY1", "one");
    EXPECT_EQ(ini.value("S", "Key1"), "one");
    // After Key0 is deleted, 199999 keys remain. Writing "KEY1" updates Key1 in place and does not
    // add a key.
    EXPECT_EQ(ini.sectionsAndKeys().front().second.size(), 199999u);
}

// A value for a key that differs from its default but reads the same way.
std::string OtherValue(const SettingKey& k, int i) {
    // Integers get 1000 + i (ScreenType gets "4"), and booleans flip their fallback. Hotkey
    // records take a function key from F1 to F12, and other text carries 1251 bytes.
    switch (k.type) {
        case SettingType::Integer:
            if (k.key == "ScreenType") return "4";
            return std::to_string(1000 + i);
        case SettingType::Boolean: return k.fallback == "1" ? "0" : "1";
        case SettingType::HotkeyRecord: return "True,F" + std::to_string(i % 12 + 1) + ",1,0,1";
        default: return "value " + std::to_string(i) + " \xD0\xF3\xF1";  // 1251 text stays bytes
    }
}

TEST(Settings, EveryKeyAtANonDefaultValueSurvivesLoadAndSave) {
    IniFile source;
    const auto& schema = SettingsSchema();
    for (size_t i = 0; i < schema.size(); ++i) {
        const auto& k = schema[i];
        // SlotListMark and WriteOnly keys are skipped when the source is filled and when it is
        // compared.
        if (k.type == SettingType::SlotListMark || k.type == SettingType::WriteOnly) continue;
        source.writeString(k.section, k.key, OtherValue(k, static_cast<int>(i)));
    }
    source.writeString("Makros_1", "Name", "kept");  // a section nobody reads

    SettingsModel model;
    ReadSettings(source, model, {});
    EXPECT_NE(model, SettingsModel{});
    // saved starts as a copy of the source text, so the unread Makros_1 section must survive
    // WriteSettings.
    IniFile saved = IniFile::Parse(source.text());
    WriteSettings(saved, model, {});
    for (const auto& k : schema) {
        if (k.type == SettingType::SlotListMark || k.type == SettingType::WriteOnly) continue;
        EXPECT_EQ(saved.value(k.section, k.key), source.value(k.section, k.key)) << k.section << "/" << k.key;
    }
    EXPECT_EQ(saved.readString("Makros_1", "Name", ""), "kept");

    SettingsModel reread;
    ReadSettings(IniFile::Parse(saved.text()), reread, {});
    // A model read from the saved text must equal the first model.
    EXPECT_EQ(reread, model);
}

TEST(Settings, AMalformedValueEndsReadingThereAndKeepsWhatCameBefore) {
    const IniFile ini = IniFile::Parse("[Tamrel]\nSOT=7\nShowScriptNames=True\nMinToTray=1\n");
    SettingsModel model;
    // ShowScriptNames=True is not a strict boolean. Reading throws there: SOT, read before it, is
    // kept, and MinToTray, after it, is never read.
    EXPECT_THROW(ReadSettings(ini, model, {}), SettingsValueError);
    EXPECT_EQ(model.integer("Tamrel", "SOT"), 7);
    EXPECT_FALSE(model.boolean("Tamrel", "MinToTray"));  // after the bad key: still the default
}

TEST(Settings, HotkeyRecordsOnlyWhileHotkeysAreEnabledAndTheirErrorsGoOn) {
    IniFile ini = IniFile::Parse("[Hotkeys]\nEnableHK=x\nScr=True,F5,0,0,0\n[Script]\nTabSize=7\n");
    SettingsModel model;
    std::vector<std::string> errors;
    SettingsHooks hooks;
    hooks.hotkeyError = [&](const std::string& text) { errors.push_back(text); };
    // The bad EnableHK goes to the hotkeyError hook, whose text starts with "ElH 0.". Reading goes
    // on, so Scr and TabSize are still read.
    ReadSettings(ini, model, hooks);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ElH 0.", 0), 0u);
    EXPECT_EQ(model.text("Hotkeys", "Scr"), "True,F5,0,0,0");
    EXPECT_EQ(model.integer("Script", "TabSize"), 7);

    model.setBoolean("Hotkeys", "EnableHK", false);
    IniFile out;
    // With hotkeys turned off, the Scr record is left out of the output and EnableHK is written as
    // 0.
    WriteSettings(out, model, {});
    EXPECT_FALSE(out.valueExists("Hotkeys", "Scr"));
    EXPECT_EQ(out.value("Hotkeys", "EnableHK"), "0");
}

}  // namespace
}  // namespace tamrel

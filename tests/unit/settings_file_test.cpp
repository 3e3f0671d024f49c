// The settings file: strict reading, writing only when modified, and a file
// with every key changed surviving a load and a save.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sim/sim_desktop.h"
#include "shell/settings_io.h"

namespace tamrel {
namespace {

TEST(IniFile, StrictIntegersAndBooleans) {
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
    std::filesystem::remove(path);
    IniFile missing = IniFile::Load(files, path);
    EXPECT_TRUE(missing.save(files, path));
    EXPECT_FALSE(files.exists(path));  // nothing written, nothing made

    missing.writeBool("A", "On", true);
    ASSERT_TRUE(missing.save(files, path));
    EXPECT_EQ(*files.read(path), "[A]\r\nOn=1\r\n\r\n");
    files.write(path, "[A]\nOn=1\n; kept as it is\n");
    IniFile again = IniFile::Load(files, path);
    EXPECT_TRUE(again.save(files, path));
    EXPECT_EQ(*files.read(path), "[A]\nOn=1\n; kept as it is\n");
    std::filesystem::remove_all(dir);
}

// A value for a key that differs from its default but reads the same way.
std::string OtherValue(const SettingKey& k, int i) {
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
        if (k.type == SettingType::SlotListMark || k.type == SettingType::WriteOnly) continue;
        source.writeString(k.section, k.key, OtherValue(k, static_cast<int>(i)));
    }
    source.writeString("Makros_1", "Name", "kept");  // a section nobody reads

    SettingsModel model;
    ReadSettings(source, model, {});
    EXPECT_NE(model, SettingsModel{});
    IniFile saved = IniFile::Parse(source.text());
    WriteSettings(saved, model, {});
    for (const auto& k : schema) {
        if (k.type == SettingType::SlotListMark || k.type == SettingType::WriteOnly) continue;
        EXPECT_EQ(saved.value(k.section, k.key), source.value(k.section, k.key)) << k.section << "/" << k.key;
    }
    EXPECT_EQ(saved.readString("Makros_1", "Name", ""), "kept");

    SettingsModel reread;
    ReadSettings(IniFile::Parse(saved.text()), reread, {});
    EXPECT_EQ(reread, model);
}

TEST(Settings, AMalformedValueEndsReadingThereAndKeepsWhatCameBefore) {
    const IniFile ini = IniFile::Parse("[Tamrel]\nSOT=7\nShowScriptNames=True\nMinToTray=1\n");
    SettingsModel model;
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
    ReadSettings(ini, model, hooks);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("ElH 0.", 0), 0u);
    EXPECT_EQ(model.text("Hotkeys", "Scr"), "True,F5,0,0,0");
    EXPECT_EQ(model.integer("Script", "TabSize"), 7);

    model.setBoolean("Hotkeys", "EnableHK", false);
    IniFile out;
    WriteSettings(out, model, {});
    EXPECT_FALSE(out.valueExists("Hotkeys", "Scr"));
    EXPECT_EQ(out.value("Hotkeys", "EnableHK"), "0");
}

}  // namespace
}  // namespace tamrel

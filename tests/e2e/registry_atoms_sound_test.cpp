// Registry values, global atoms and sound on the real system.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "platform/win32/testing/test_desktop.h"
#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

// Each test works under a key named after this process id. TearDown deletes that whole tree, even
// when a test fails partway.
class Win32Registry : public testing::Test {
protected:
    void TearDown() override { e2e::DeleteRegistryTree(key_); }

    std::unique_ptr<Platform> platform_ = CreateWin32Platform();
    // This reference into platform_ relies on platform_ being declared first.
    Registry& registry_ = platform_->registry();
    const std::string key_ = "Software\\Tamrel e2e " + std::to_string(e2e::CurrentProcessId());
};

TEST_F(Win32Registry, WritesAndReadsStringsCreatingTheKey) {
    const std::string name = "\xC8\xEC\xFF";                                  // "Имя"
    const std::string value = "\xE7\xED\xE0\xF7\xE5\xED\xE8\xE5 \xB9 123";  // "значение № 123"
    EXPECT_EQ(registry_.readString(key_, name), std::nullopt);

    // The key does not exist yet, so this write must create it.
    ASSERT_TRUE(registry_.writeString(key_, name, value));
    EXPECT_EQ(registry_.readString(key_, name), value);
    EXPECT_EQ(registry_.readString(key_, "other"), std::nullopt);

    ASSERT_TRUE(registry_.writeString(key_, name, ""));
    EXPECT_EQ(registry_.readString(key_, name), "");

    const std::string deep = key_ + "\\a\\b";  // every missing level is created
    // A long value must come back whole.
    ASSERT_TRUE(registry_.writeString(deep, "v", std::string(3000, 'x')));
    EXPECT_EQ(registry_.readString(deep, "v"), std::string(3000, 'x'));
}

TEST(Win32Atoms, AddNameAndDeleteAGlobalAtom) {
    auto platform = CreateWin32Platform();
    auto& atoms = platform->atoms();
    const std::string text = "Tamrel e2e \xE0\xF2\xEE\xEC " + std::to_string(e2e::CurrentProcessId());  // "атом"
    const uint16_t atom = atoms.addGlobal(text);
    // A return of 0 means the add failed.
    ASSERT_NE(atom, 0);
    EXPECT_EQ(atoms.globalName(atom), text);
    atoms.deleteGlobal(atom);
    // Once deleted, the atom's name reads as an empty string.
    EXPECT_EQ(atoms.globalName(atom), "");
}

TEST(Win32Sound, TheBuiltInAlarmIsAWaveResource) {
    // A 44-byte header is expected, with "RIFF" at 0, its size at 4, "WAVEfmt " at 8, "data" at 36
    // and the data size at 40. For example, a 1044-byte resource needs riffSize 1036 and dataSize
    // 1000.
    const std::string wave = e2e::ResourceBytes("MSGWAV", "WAVE");
    ASSERT_GT(wave.size(), 44u);
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wave.substr(36, 4), "data");
    uint32_t riffSize = 0, dataSize = 0;
    // memcpy reads the little-endian sizes without an unaligned access.
    std::memcpy(&riffSize, wave.data() + 4, 4);
    std::memcpy(&dataSize, wave.data() + 40, 4);
    EXPECT_EQ(riffSize, wave.size() - 8);
    EXPECT_EQ(dataSize, wave.size() - 44);
}

TEST(Win32Sound, FailuresAreQuietAndQuick) {
    auto platform = CreateWin32Platform();
    auto& sound = platform->sound();
    // One clock covers all three calls, so a missing file, an empty path and the alarm together
    // must stay under five seconds.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(sound.playWave(e2e::TempFolder1251() + "\\tamrel no such sound.wav"));
    EXPECT_FALSE(sound.playWave(""));
    sound.playAlarm();  // the short built-in tone, or nothing where there is no sound device
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
}  // namespace tamrel::platform::win32

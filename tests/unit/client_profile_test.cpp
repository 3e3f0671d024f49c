#include "client/client_profile.h"

#include <gtest/gtest.h>

#include "client/default_profile.h"

namespace tamrel {
namespace {

TEST(ClientProfile, TheDefaultProfileHoldsBob) {
    std::string error;
    auto p = ParseClientProfile(DefaultClientProfileText(), error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->caption, "Ultima Online - Bob (Shard)");
    EXPECT_EQ(p->version, 5);
    const CharParams& c = p->character;
    EXPECT_EQ(c.Name, "Bob");
    EXPECT_EQ(c.LastMessage, "You see: a rock");
    const std::pair<CharField, int64_t> expected[] = {
        {CharField::Hits, 77}, {CharField::Str, 90}, {CharField::Stam, 55}, {CharField::Dex, 60},
        {CharField::Mana, 40}, {CharField::Int, 45}, {CharField::Gold, 1234}, {CharField::Armor, 12},
        {CharField::Weight, 150}, {CharField::X, 1500}, {CharField::Y, 1600}, {CharField::Z, 5},
        {CharField::Direction, 2}, {CharField::LastTargetID, 22136}, {CharField::Target, 0}, {CharField::War, 0}};
    for (auto [field, value] : expected) EXPECT_EQ(c[field], value) << InfoOf(field).name;
    EXPECT_EQ(c.Skills[25], 1000);
    EXPECT_EQ(c.Skills[24], 0);
    EXPECT_EQ(p->background, 8421504u);
    EXPECT_EQ(p->colourAt(10, 10), 8421504u);
}

TEST(ClientProfile, ReadsEverySectionWithoutRegardToCase) {
    std::string error;
    auto p = ParseClientProfile(
        "\xEF\xBB\xBF; comment\r\n[client]\r\ncaption = Ultima Online - \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD (x)\r\n"
        "VERSION=MU\r\n[Char]\r\nx=-20\r\nLastTargetZ=-5\r\nGold=0xFFFFFFFF\r\n[Skills]\r\n0=-3\r\n49=1200\r\n"
        "[Screen]\r\nBackground=1\r\n10,20=255\r\n10,20=65280\r\n",
        error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->caption, "Ultima Online - \xC8\xE2\xE0\xED (x)");  // Windows-1251
    EXPECT_EQ(p->version, 8);
    EXPECT_EQ(p->character[CharField::X], -20);
    EXPECT_EQ(p->character[CharField::LastTargetZ], -5);
    EXPECT_EQ(p->character[CharField::Gold], 4294967295);
    EXPECT_EQ(p->character.Skills[0], -3);
    EXPECT_EQ(p->character.Skills[49], 1200);
    EXPECT_EQ(p->colourAt(10, 20), 65280u);  // the later entry wins
    EXPECT_EQ(p->colourAt(11, 20), 1u);
}

TEST(ClientProfile, RefusesMalformedProfilesNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[Char]\nHits=70000\n", "line 2: Hits: \"70000\" is not a number from 0 to 65535"},
        {"[Char]\nHits=-1\n", "line 2: Hits: \"-1\" is not a number from 0 to 65535"},
        {"[Char]\nHits=ten\n", "line 2: Hits: \"ten\" is not a number from 0 to 65535"},
        {"[Char]\nWar=2\n", "line 2: War: \"2\" is not a number from 0 to 1"},
        {"[Char]\nMight=1\n", "line 2: unknown key Might in [Char]"},
        {"[Client]\nVersion=4.0\n", "line 2: Version: \"4.0\" is not a known client version"},
        {"[Stuff]\na=1\n", "line 2: unknown section [Stuff]"},
        {"Hits=1\n", "line 1: an entry before the first section"},
        {"[Char\n", "line 1: a section header is written [Name]"},
        {"[Char]\njust text\n", "line 2: expected key=value"},
        {"[Skills]\n50=1\n", "line 2: a skill is written index=tenths with an index from 0 to 49, not 50"},
        {"[Skills]\n1=40000\n", "line 2: 1: \"40000\" is not a number from -32768 to 32767"},
        {"[Screen]\n1=2\n", "line 2: a screen point is written x,y=colour, not 1"},
        {"[Screen]\n1,2=16777216\n", "line 2: 1,2: \"16777216\" is not a number from 0 to 16777215"},
        {"[Char]\nName=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789x\n", "line 2: Name: longer than 36 characters"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseClientProfile(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
}  // namespace tamrel

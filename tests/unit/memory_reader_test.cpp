/*
 * Tests the reader of character values in a client process, using a simulated desktop.
 * LayOutClientMemory writes a known character into memory for one client version, and
 * ClientMemoryReader must read each group back through the per-version address table, or give
 * nullopt where that version has no address for it. Other tests move pointers, plant 16-bit text,
 * map too little memory, write values back, recalibrate the status pointer and pass a bad process
 * or version. The fixture's desktop, process and ClientAddresses are shared with its reader, so a
 * calibration changes the addresses that the same reader uses afterwards.
 */
#include "client/memory_reader.h"

#include <gtest/gtest.h>

#include "client/client_image.h"
#include "platform/sim/sim_desktop.h"

namespace tamrel {
namespace {

constexpr uint32_t kPid = 77;

// Values chosen to reach edge cases. Gold is above the signed 32-bit range, Z and LastTargetY are
// negative, and a negative skill sits at index 49, the last index the reader accepts.
CharParams Character() {
    CharParams c;
    c.Name = "Bob";
    c.LastMessage = "You see: a rock";
    const std::pair<CharField, int64_t> values[] = {
        {CharField::Hits, 77}, {CharField::Str, 90}, {CharField::Stam, 55}, {CharField::Dex, 60},
        {CharField::Mana, 40}, {CharField::Int, 45}, {CharField::Gold, 3000000000}, {CharField::Armor, 12},
        {CharField::Weight, 150}, {CharField::X, 1500}, {CharField::Y, 1600}, {CharField::Z, -5},
        {CharField::Direction, 6}, {CharField::LastObjectID, 0x40001234}, {CharField::LastObjectType, 3},
        {CharField::LastTargetID, 22136}, {CharField::LastTargetX, 1400}, {CharField::LastTargetY, -1},
        {CharField::LastTargetZ, 7}, {CharField::LastTargetKind, 2}, {CharField::LastLiftedID, 99},
        {CharField::LastSkill, 21}, {CharField::LastSpell, 3}, {CharField::LastStaticType, 4},
        {CharField::Target, 1}, {CharField::War, 1}, {CharField::Hidden, 1}, {CharField::AlwaysRun, 1}};
    for (auto [f, v] : values) c[f] = v;
    c.Skills[25] = 1000;
    c.Skills[49] = -2;
    return c;
}

class MemoryReaderTest : public ::testing::Test {
protected:
    // Copies each block of the laid-out image into the shared desktop's memory for kPid. Tests
    // that use the fixture's reader call this before any read.
    void place(const CharParams& c, int version) {
        for (const auto& b : LayOutClientMemory(c, version)) desktop.pokeMemory(kPid, b.address, b.bytes.data(), b.bytes.size());
    }
    // Members start in declaration order. The process is opened on desktop, p is taken from that
    // handle, and the reader is built over the same desktop's processes and addresses, so this
    // order must stay.
    platform::sim::SimDesktop desktop;
    platform::ProcessHandle process = desktop.open(kPid, 0x438);
    platform::RawProcess p = process.get();
    ClientAddresses addresses;
    ClientMemoryReader reader{desktop.processes(), addresses};
};

// Every group of values of every version reads back what the client holds,
// or fails where the version has no address for it.
TEST_F(MemoryReaderTest, EveryGroupOfEveryVersion) {
    const CharParams c = Character();
    // Each version gets its own desktop, so bytes laid out for one version can never satisfy a
    // read for another.
    for (int version = 0; version < kClientVersionCount; ++version) {
        SCOPED_TRACE(ClientVersions[static_cast<size_t>(version)]);
        platform::sim::SimDesktop fresh;
        auto handle = fresh.open(kPid, 0x438);
        for (const auto& b : LayOutClientMemory(c, version)) fresh.pokeMemory(kPid, b.address, b.bytes.data(), b.bytes.size());
        ClientMemoryReader r(fresh.processes(), addresses);
        const platform::RawProcess h = handle.get();
        // MU lacks status, message, direction, the single values and the last target, yet still
        // has a position.
        const bool mu = version == kVersionMU;

        auto status = r.readStatus(h, version);
        ASSERT_EQ(status.has_value(), !mu);
        if (status) {
            EXPECT_EQ(status->Name, "Bob");
            EXPECT_EQ(status->Hits, 77);
            EXPECT_EQ(status->Str, 90);
            EXPECT_EQ(status->Stam, 55);
            EXPECT_EQ(status->Dex, 60);
            EXPECT_EQ(status->Mana, 40);
            EXPECT_EQ(status->Int, 45);
            EXPECT_EQ(status->Gold, 3000000000u);
            EXPECT_EQ(status->Armor, 12);
            EXPECT_EQ(status->Weight, 150);
        }
        EXPECT_EQ(r.readMessage(h, version), mu ? std::nullopt : std::optional<std::string>("You see: a rock"));
        auto position = r.readPosition(h, version);
        ASSERT_TRUE(position);
        EXPECT_EQ(position->X, 1500);
        EXPECT_EQ(position->Y, 1600);
        EXPECT_EQ(position->Z, -5);
        EXPECT_EQ(r.readDirection(h, version), mu ? std::nullopt : std::optional<uint8_t>(6));
        const std::pair<AddressRow, uint32_t> singles[] = {
            {AddressRow::LastObjectID, 0x40001234}, {AddressRow::LastObjectType, 3}, {AddressRow::LastTargetID, 22136},
            {AddressRow::LastTargetKind, 2}, {AddressRow::LastLiftedID, 99}, {AddressRow::LastSkill, 21},
            {AddressRow::LastSpell, 3}, {AddressRow::LastStaticType, 4}};
        for (auto [row, value] : singles)
            EXPECT_EQ(r.readValue(h, version, row), mu ? std::nullopt : std::optional<uint32_t>(value));
        // MU keeps Z where the others keep the target cursor.
        EXPECT_EQ(r.readValue(h, version, AddressRow::TargetCursor), mu ? static_cast<uint32_t>(-5) : 1u);
        auto target = r.readLastTargetPosition(h, version);
        ASSERT_EQ(target.has_value(), !mu);
        if (target) {
            EXPECT_EQ(target->X, 1400);
            EXPECT_EQ(target->Y, -1);
            EXPECT_EQ(target->Z, 7);
        }
        // Skills are laid out only for version 0 and 2.0.3. War, hidden, always-run and console
        // text exist only for 2.0.3.
        const bool skills = version == 0 || version == kVersion203;
        EXPECT_EQ(r.readSkill(h, version, 25), skills ? std::optional<int16_t>(1000) : std::nullopt);
        EXPECT_EQ(r.readSkill(h, version, 49), skills ? std::optional<int16_t>(-2) : std::nullopt);
        EXPECT_EQ(r.readSkill(h, version, 50), std::nullopt);  // outside the table: no read
        const bool only203 = version == kVersion203;
        EXPECT_EQ(r.readWar(h, version), only203 ? std::optional<uint32_t>(1) : std::nullopt);
        EXPECT_EQ(r.readHidden(h, version), only203 ? std::optional<uint32_t>(1) : std::nullopt);
        EXPECT_EQ(r.readValue(h, version, AddressRow::AlwaysRunToggle), only203 ? std::optional<uint32_t>(1) : std::nullopt);
        EXPECT_EQ(r.readConsoleText(h, version), only203 ? std::optional<std::string>("You see: a rock") : std::nullopt);
    }
}

// For version 3 the status block is found through StatusPointer, then a second pointer at +0x8C
// from that value, then the block at +0xA4 from the second pointer. The test moves the second
// pointer, sees the read fail, then plants a block with the name byte 'Z' at offset 0 and hits 12
// at offset 38.
TEST_F(MemoryReaderTest, OlderVersionsReachTheStatusBlockThroughTwoPointers) {
    place(Character(), 3);  // 2.0.0
    // Moving the second pointer moves what the reader finds.
    const uint32_t first = *reader.readValue(p, 3, AddressRow::StatusPointer);
    const uint32_t elsewhere = 0x01000C00;
    desktop.pokeMemory(kPid, first + 0x8C, &elsewhere, 4);
    EXPECT_FALSE(reader.readStatus(p, 3));  // nothing lies there
    std::vector<uint8_t> block(60, 0);
    block[0] = 'Z';
    block[38] = 12;
    desktop.pokeMemory(kPid, elsewhere + 0xA4, block.data(), block.size());
    auto s = reader.readStatus(p, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Name, "Z");
    EXPECT_EQ(s->Hits, 12);
}

// For 2.0.3 the name lies at +0xA4 from the single StatusPointer value, stored as 16-bit units
// with the high byte first. The message is reached through two pointers, and its units are stored
// with the low byte first. A non-ASCII unit comes back as one byte of the single-byte encoding.
TEST_F(MemoryReaderTest, SixteenBitNamesAndMessages) {
    place(Character(), kVersion203);
    const uint32_t holder = *reader.readValue(p, kVersion203, AddressRow::StatusPointer);
    const uint8_t name[] = {0, 'B', 0, 'o', 0, 'b', 0, 0};  // high byte first
    desktop.pokeMemory(kPid, holder + 0xA4, name, sizeof name);
    EXPECT_EQ(reader.readStatus(p, kVersion203)->Name, "Bob");

    const uint32_t messageHolder = *reader.readValue(p, kVersion203, AddressRow::MessagePointer);
    auto bytes = desktop.peekMemory(kPid, messageHolder, 4);
    // Assembles the little-endian 32-bit address of the text from the four bytes.
    const uint32_t text = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    const uint8_t wide[] = {'H', 0, 'i', 0, 0x16, 0x04, 0, 0};  // low byte first; U+0416 is Ж
    desktop.pokeMemory(kPid, text, wide, sizeof wide);
    EXPECT_EQ(reader.readMessage(p, kVersion203), "Hi\xC6");
}

TEST_F(MemoryReaderTest, AMessageNearTheEndOfMappedMemoryStillReads) {
    place(Character(), kVersion203);
    // Only 8 bytes are mapped at the text: the first piece is enough.
    platform::sim::SimDesktop small;
    auto h = small.open(kPid, 0x438);
    // A separate desktop holds only what these pokes write. That lets the mapped region at the
    // text end after exactly 8 bytes, with the terminator inside them.
    const uint32_t holder = 0x01000300, textAt = 0x01000400;
    const uint32_t pointer = addresses.at(AddressRow::MessagePointer, kVersion203);
    small.pokeMemory(kPid, pointer, &holder, 4);
    small.pokeMemory(kPid, holder, &textAt, 4);
    small.pokeMemory(kPid, textAt, "Hello\0\0\0", 8);
    ClientMemoryReader r(small.processes(), addresses);
    EXPECT_EQ(r.readMessage(h.get(), kVersion203), "Hello");
    // Not even the first piece: the read fails.
    const uint32_t nowhere = 0x02000000;
    small.pokeMemory(kPid, holder, &nowhere, 4);
    EXPECT_EQ(r.readMessage(h.get(), kVersion203), std::nullopt);
}

// These writes go to the same addresses the reads use, except WalkDirection. That is a separate
// cell: the write stores 4 there, while the direction that is read stays 6.
TEST_F(MemoryReaderTest, WritesLandWhereTheReadersLook) {
    CharParams c = Character();
    c[CharField::War] = 0;
    place(c, kVersion203);
    const int v = kVersion203;
    EXPECT_TRUE(reader.writeValue(p, v, AddressRow::LastTargetID, 0xCAFE));
    EXPECT_EQ(reader.readValue(p, v, AddressRow::LastTargetID), 0xCAFEu);
    // Index 1 selects Y, leaving X at 1400. -300 goes in as its two's complement and reads back
    // signed.
    EXPECT_TRUE(reader.writeLastTargetPosition(p, v, 1, static_cast<uint32_t>(-300)));
    EXPECT_EQ(reader.readLastTargetPosition(p, v)->Y, -300);
    EXPECT_EQ(reader.readLastTargetPosition(p, v)->X, 1400);
    EXPECT_TRUE(reader.writeWalkDirection(p, v, 4));
    EXPECT_EQ(reader.readDirection(p, v), 6);  // the client turns; its direction is read elsewhere
    EXPECT_EQ(desktop.peekMemory(kPid, addresses.at(AddressRow::WalkDirection, v), 4),
              (std::vector<uint8_t>{4, 0, 0, 0}));

    // writeWar changes only the war flag, in both directions. The hidden flag stored beside it
    // stays 1 throughout.
    EXPECT_EQ(reader.readWar(p, v), 0u);
    EXPECT_TRUE(reader.writeWar(p, v, 1));
    EXPECT_EQ(reader.readWar(p, v), 1u);
    EXPECT_EQ(reader.readHidden(p, v), 1u);  // the hidden flag beside it stays
    EXPECT_TRUE(reader.writeWar(p, v, 0));
    EXPECT_EQ(reader.readWar(p, v), 0u);
    EXPECT_EQ(reader.readHidden(p, v), 1u);

    EXPECT_TRUE(reader.writeToggle(p, v, ClientToggle::Names, true));
    EXPECT_EQ(reader.readToggle(p, v, ClientToggle::Names), 1);
    EXPECT_FALSE(reader.writeValue(p, 3, AddressRow::AlwaysRunToggle, 1));  // 2.0.0 has none
}

// For version 3, calibrate reads a value at the table's original StatusPointer address and stores
// it as the new StatusPointer. With nothing mapped there it reports ReadFailed.
TEST_F(MemoryReaderTest, CalibrationReplacesTheStatusPointerOfEarlyVersions) {
    const int v = 3;  // 2.0.0
    const uint32_t original = addresses.at(AddressRow::StatusPointer, v);
    EXPECT_EQ(reader.calibrate(p, v), Calibration::ReadFailed);
    const uint32_t found = 0x00C90000;
    desktop.pokeMemory(kPid, original, &found, 4);
    EXPECT_EQ(reader.calibrate(p, v), Calibration::Done);
    EXPECT_EQ(addresses.at(AddressRow::StatusPointer, v), found);
    // A later calibration reads at the first address again.
    const uint32_t again = 0x00C90100;
    desktop.pokeMemory(kPid, original, &again, 4);
    EXPECT_EQ(reader.calibrate(p, v), Calibration::Done);
    EXPECT_EQ(addresses.at(AddressRow::StatusPointer, v), again);
    // 2.0.3 needs no calibration.
    EXPECT_EQ(reader.calibrate(p, kVersion203), Calibration::NotNeeded);
}

// Process handle 0 and versions 9 and -1 all make readStatus fail. readAll fills every field it
// can and sets failed for MU, which lacks several groups.
TEST_F(MemoryReaderTest, NoProcessAndUnknownVersionsFail) {
    place(Character(), kVersion203);
    EXPECT_FALSE(reader.readStatus(0, kVersion203));
    EXPECT_FALSE(reader.readStatus(p, 9));
    EXPECT_FALSE(reader.readStatus(p, -1));
    bool failed = false;
    const CharParams all = reader.readAll(p, kVersion203, failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(all[CharField::Hits], 77);
    EXPECT_EQ(all[CharField::LastTargetX], 1400);
    reader.readAll(p, kVersionMU, failed);
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace tamrel

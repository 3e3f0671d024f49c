/*
 * Builds the memory a simulated client shows for a set of character values, as a list of blocks.
 * Each block is an address plus little-endian bytes. Addresses come from the ClientAddresses table
 * for the given version, and an address of 0 means the version lacks that row, so nothing is
 * written for it. Pointer rows are filled with fixed spots in an arena at kClientArenaBase, and
 * the structures they lead to are laid out there. Every write adds a new block, and blocks are
 * never merged.
 */
#include "client/client_image.h"

#include <algorithm>
#include <deque>

#include "client/client_versions.h"
#include "text/utf16.h"

namespace tamrel {
namespace {

// Offsets inside the structures the pointers lead to.
constexpr uint32_t kSecondHopOffset = 0x8C;      // older versions: status object -> status holder
// Inside the status block, the name takes bytes 0 to 35. Then come 16-bit words at 38 to 48 and at
// 56 and 58, with a 32-bit gold value at 52.
constexpr uint32_t kStatusBlockOffset = 0xA4;    // status holder -> 60-byte status block
constexpr uint32_t kWarValueOffset = 0x154;
constexpr uint32_t kFlagsOffset = 0x9C;
constexpr uint32_t kWarFlag = 0x40, kHiddenFlag = 0x80;
constexpr uint32_t kMessageBytes = 256;
constexpr uint32_t kConsoleTextOffset = 8;

// Where the pointed-to objects lie in the arena.
constexpr uint32_t kStatusObject = kClientArenaBase;           // two-hop versions only
// The arena spots are spaced so their blocks never overlap. The status block ends at 0x100+0xA4+60
// = 0x1E0, the message text at 0x500, and the character object at 0x600+0x158 = 0x758.
constexpr uint32_t kStatusHolder = kClientArenaBase + 0x100;
constexpr uint32_t kMessageHolder = kClientArenaBase + 0x300;  // holds the text's address
constexpr uint32_t kMessageText = kClientArenaBase + 0x400;
constexpr uint32_t kCharObject = kClientArenaBase + 0x600;     // war value and flags
constexpr uint32_t kConsoleObject = kClientArenaBase + 0x800;

class Image {
public:
    explicit Image(int version) : version_(version) {}

    uint32_t at(AddressRow row) const { return addresses_.at(row, version_); }

    // Each call adds a new zero-filled block. The deque keeps earlier references valid while more
    // blocks are added.
    std::vector<uint8_t>& block(uint32_t address, size_t size) {
        blocks_.push_back({address, std::vector<uint8_t>(size, 0)});
        return blocks_.back().bytes;
    }
    void put(uint32_t address, uint64_t value, int bytes) {
        // A zero address means the version has no such row, so nothing is written.
        if (address == 0) return;
        auto& b = block(address, static_cast<size_t>(bytes));
        // Writes little-endian, so 0x1234 in 2 bytes becomes 34 12.
        for (int i = 0; i < bytes; ++i) b[static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    void putAt(AddressRow row, uint64_t value, int bytes) { put(at(row), value, bytes); }
    // Writes into a block that already exists, with no bounds check, so the caller must size the
    // block to fit.
    static void into(std::vector<uint8_t>& b, size_t offset, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) b[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }

    // Returns the blocks in the order they were created.
    std::vector<MemoryBlock> take() { return {blocks_.begin(), blocks_.end()}; }

private:
    int version_;
    ClientAddresses addresses_;
    std::deque<MemoryBlock> blocks_;  // references to a block stay valid as others are added
};

void LayOutStatus(Image& m, const CharParams& c, bool twoHops) {
    // With two hops, the pointer leads to the status object, and the address 0x8C past that object
    // leads to the holder. With one hop the pointer leads straight to the holder. Either way the
    // block sits at holder + 0xA4.
    if (m.at(AddressRow::StatusPointer) == 0) return;
    if (twoHops) {
        m.putAt(AddressRow::StatusPointer, kStatusObject, 4);
        m.put(kStatusObject + kSecondHopOffset, kStatusHolder, 4);
    } else {
        m.putAt(AddressRow::StatusPointer, kStatusHolder, 4);
    }
    auto& b = m.block(kStatusHolder + kStatusBlockOffset, 60);
    // At most 36 name bytes are copied, and bytes 36 and 37 stay zero.
    for (size_t i = 0; i < c.Name.size() && i < 36; ++i) b[i] = static_cast<uint8_t>(c.Name[i]);
    const std::pair<CharField, size_t> words[] = {
        {CharField::Hits, 38}, {CharField::Str, 40}, {CharField::Stam, 42}, {CharField::Dex, 44},
        {CharField::Mana, 46}, {CharField::Int, 48}, {CharField::Armor, 56}, {CharField::Weight, 58},
    };
    // Only the low 16 bits are kept, so hits of 70000 are stored as 4464.
    for (auto [field, offset] : words) Image::into(b, offset, static_cast<uint64_t>(c[field]), 2);
    Image::into(b, 52, static_cast<uint64_t>(c[CharField::Gold]), 4);
}

void LayOutMessage(Image& m, const CharParams& c) {
    if (m.at(AddressRow::MessagePointer) == 0) return;
    m.putAt(AddressRow::MessagePointer, kMessageHolder, 4);
    m.put(kMessageHolder, kMessageText, 4);
    // The i + 1 < 256 test keeps at most 255 bytes, so the last byte stays zero.
    auto& text = m.block(kMessageText, kMessageBytes);
    for (size_t i = 0; i < c.LastMessage.size() && i + 1 < kMessageBytes; ++i)
        text[i] = static_cast<uint8_t>(c.LastMessage[i]);
}

void LayOutPosition(Image& m, const CharParams& c, int version) {
    const uint32_t position = m.at(AddressRow::Position);
    if (position == 0) return;
    // The block starts 4 bytes before the Position address. Other versions keep Z at position-4, Y
    // at position and X at position+4, while MU keeps X at position-4 and Y at position.
    auto& b = m.block(position - 4, 12);
    const auto x = static_cast<uint64_t>(c[CharField::X]), y = static_cast<uint64_t>(c[CharField::Y]),
               z = static_cast<uint64_t>(c[CharField::Z]);
    if (version == kVersionMU) {
        Image::into(b, 0, x, 4);
        Image::into(b, 4, y, 4);
        // This version keeps Z where the others keep the target cursor.
        auto& zBlock = m.block(m.at(AddressRow::TargetCursor), 12);
        Image::into(zBlock, 0, z, 4);
    } else {
        Image::into(b, 0, z, 4);
        Image::into(b, 4, y, 4);
        Image::into(b, 8, x, 4);
    }
}

void LayOutCharacterObject(Image& m, const CharParams& c) {
    const uint32_t war = m.at(AddressRow::WarPointer), hidden = m.at(AddressRow::HiddenPointer);
    if (war == 0 && hidden == 0) return;
    // Both pointer rows lead to the same character object. When they share an address, only one
    // pointer is written.
    m.put(war ? war : hidden, kCharObject, 4);
    if (war && hidden && war != hidden) m.put(hidden, kCharObject, 4);
    auto& b = m.block(kCharObject, kWarValueOffset + 4);
    uint32_t flags = 0;
    if (c[CharField::War]) flags |= kWarFlag;
    if (c[CharField::Hidden]) flags |= kHiddenFlag;
    Image::into(b, kFlagsOffset, flags, 4);
    // War is also stored whole as 4 bytes, apart from its flag bit.
    Image::into(b, kWarValueOffset, static_cast<uint64_t>(c[CharField::War]), 4);
}

}  // namespace

std::vector<MemoryBlock> LayOutClientMemory(const CharParams& c, int version) {
    Image m(version);
    LayOutStatus(m, c, HasTwoHopStatus(version));
    LayOutMessage(m, c);
    LayOutPosition(m, c, version);
    LayOutCharacterObject(m, c);
    const std::pair<AddressRow, CharField> singles[] = {
        {AddressRow::LastObjectID, CharField::LastObjectID}, {AddressRow::LastObjectType, CharField::LastObjectType},
        {AddressRow::LastTargetID, CharField::LastTargetID}, {AddressRow::LastTargetKind, CharField::LastTargetKind},
        {AddressRow::LastLiftedID, CharField::LastLiftedID}, {AddressRow::LastSkill, CharField::LastSkill},
        {AddressRow::LastSpell, CharField::LastSpell}, {AddressRow::LastStaticType, CharField::LastStaticType},
        {AddressRow::AlwaysRunToggle, CharField::AlwaysRun},
    };
    // Each value is written as 4 little-endian bytes and skipped where the version's row is 0.
    for (auto [row, field] : singles) m.putAt(row, static_cast<uint64_t>(c[field]), 4);
    if (version != kVersionMU) m.putAt(AddressRow::TargetCursor, static_cast<uint64_t>(c[CharField::Target]), 4);
    // The same direction value is written as one byte at Direction and as 4 bytes at
    // WalkDirection.
    m.putAt(AddressRow::Direction, static_cast<uint64_t>(c[CharField::Direction]), 1);
    m.putAt(AddressRow::WalkDirection, static_cast<uint64_t>(c[CharField::Direction]), 4);
    // X, Y and Z are stored as consecutive 16-bit values at pos, pos+2 and pos+4.
    if (const uint32_t pos = m.at(AddressRow::LastTargetPos)) {
        m.put(pos, static_cast<uint64_t>(c[CharField::LastTargetX]), 2);
        m.put(pos + 2, static_cast<uint64_t>(c[CharField::LastTargetY]), 2);
        m.put(pos + 4, static_cast<uint64_t>(c[CharField::LastTargetZ]), 2);
    }
    if (const uint32_t base = m.at(AddressRow::SkillsBase)) {
        auto& b = m.block(base, 2 * kCharSkillCount);
        // Tenths are stored as 16-bit patterns, so a skill of -1 becomes FF FF.
        for (size_t i = 0; i < kCharSkillCount; ++i) Image::into(b, 2 * i, static_cast<uint16_t>(c.Skills[i]), 2);
    }
    for (AddressRow toggle : {AddressRow::NamesToggle, AddressRow::TransparencyToggle, AddressRow::CriminalToggle,
                              AddressRow::PathfindToggle})
        m.putAt(toggle, 0, 1);
    if (m.at(AddressRow::ConsoleText)) {
        // The console holds the last message as counted 16-bit characters.
        m.putAt(AddressRow::ConsoleText, kConsoleObject, 4);
        // 8 leading bytes, a 4-byte count, then 256 16-bit characters: 8 + 4 + 512 = 8 + 516. A
        // 300-character message keeps only its first 256.
        auto& b = m.block(kConsoleObject, kConsoleTextOffset + 516);
        const std::u16string text = Utf16From1251(c.LastMessage);
        const size_t count = std::min<size_t>(text.size(), 256);
        Image::into(b, kConsoleTextOffset, count, 4);
        for (size_t i = 0; i < count; ++i) Image::into(b, kConsoleTextOffset + 4 + 2 * i, text[i], 2);
    }
    return m.take();
}

}  // namespace tamrel

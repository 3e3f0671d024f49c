/*
 * ClientMemoryReader reads and writes a character's state in a client process, at addresses that
 * addresses_ gives for each row and client version, and accesses memory through processes_. Every
 * read goes through read, which refuses an address or process of 0 and succeeds only when the
 * whole size arrives; U16 and U32 then assemble values little-endian. Several values are reached
 * through a holder: a pointer is read first and the value is found at an offset from it. readAll
 * gathers status, message, position, direction and the last-object fields into one CharParams and
 * sets `failed` if any part could not be read. calibrate replaces a version's status pointer with
 * the value stored at its original address.
 */
#include "client/memory_reader.h"

#include <algorithm>
#include <cstring>

#include "text/utf16.h"

namespace tamrel {
namespace {

constexpr uint32_t kSecondHopOffset = 0x8C;
constexpr uint32_t kStatusBlockOffset = 0xA4;
// The status block holds the name in its first 36 bytes, 16-bit stats from byte 38, and gold as 32
// bits at byte 52.
constexpr size_t kStatusBlockSize = 60;
constexpr size_t kNameBytes = 36;
constexpr size_t kMessageBytes = 256;
constexpr uint32_t kWarValueOffset = 0x154;
constexpr uint32_t kFlagsOffset = 0x9C;
constexpr uint32_t kWarFlag = 0x40, kHiddenFlag = 0x80;
constexpr uint32_t kConsoleTextOffset = 8;
constexpr size_t kConsoleBytes = 516;

// Little-endian: bytes 34 12 give 0x1234.
uint16_t U16(const uint8_t* b) { return static_cast<uint16_t>(b[0] | (b[1] << 8)); }
uint32_t U32(const uint8_t* b) { return U16(b) | (static_cast<uint32_t>(U16(b + 2)) << 16); }

AddressRow RowOf(ClientToggle t) {
    switch (t) {
        case ClientToggle::Names: return AddressRow::NamesToggle;
        case ClientToggle::Transparency: return AddressRow::TransparencyToggle;
        case ClientToggle::Criminal: return AddressRow::CriminalToggle;
        case ClientToggle::Pathfind: return AddressRow::PathfindToggle;
        case ClientToggle::AlwaysRun: return AddressRow::AlwaysRunToggle;
    }
    // This is reached only for a value outside the enum, which then selects the names toggle.
    return AddressRow::NamesToggle;
}

// The name: single bytes up to the first 0, or, when the first byte is 0,
// 16-bit characters (high byte first) whose non-zero bytes are kept.
std::string DecodeName(const uint8_t* b) {
    std::string name;
    if (b[0] != 0) {
        // A name that fills all 36 bytes has no terminator and is cut at 36.
        for (size_t i = 0; i < kNameBytes && b[i] != 0; ++i) name.push_back(static_cast<char>(b[i]));
        return name;
    }
    // Pairs are read until a 00 00 pair. A zero byte inside a pair is dropped, so the pair 00 41
    // adds just 0x41.
    for (size_t i = 0; i + 1 < kNameBytes; i += 2) {
        if (b[i] == 0 && b[i + 1] == 0) break;
        if (b[i] != 0) name.push_back(static_cast<char>(b[i]));
        if (b[i + 1] != 0) name.push_back(static_cast<char>(b[i + 1]));
    }
    return name;
}

// The message: 16-bit characters (low byte first) when the second byte is
// below 32, else single bytes; both end at a zero character.
std::string DecodeMessage(const uint8_t* b) {
    if (b[1] < 32) {
        std::u16string text;
        for (size_t i = 0; i + 1 < kMessageBytes; i += 2) {
            const char16_t c = static_cast<char16_t>(U16(b + i));
            if (c == 0) break;
            text.push_back(c);
        }
        // The 16-bit text is converted by Cp1251FromUtf16 so the result is single bytes like the
        // other branch.
        return Cp1251FromUtf16(text);
    }
    std::string text;
    for (size_t i = 0; i < kMessageBytes && b[i] != 0; ++i) text.push_back(static_cast<char>(b[i]));
    return text;
}

}  // namespace

bool ClientMemoryReader::read(Process p, uint32_t address, void* buffer, size_t size) {
    if (address == 0 || p == 0) return false;
    return processes_.readMemory(p, address, buffer, size) == size;
}

bool ClientMemoryReader::write(Process p, uint32_t address, uint64_t value, size_t size) {
    if (address == 0 || p == 0) return false;
    uint8_t bytes[8];
    // The low `size` bytes of value are written, low byte first. `size` must not exceed 8, the
    // buffer's length.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return processes_.writeMemory(p, address, bytes, size) == size;
}

std::optional<uint32_t> ClientMemoryReader::readU32(Process p, uint32_t address) {
    uint8_t b[4];
    if (!read(p, address, b, 4)) return std::nullopt;
    return U32(b);
}

std::optional<StatusGroup> ClientMemoryReader::readStatus(Process p, int version) {
    auto holder = readU32(p, addresses_.at(AddressRow::StatusPointer, version));
    // On two-hop versions the first holder leads to a second pointer at offset 0x8C. The block
    // then lies at 0xA4 past the last holder.
    if (holder && HasTwoHopStatus(version)) holder = readU32(p, *holder + kSecondHopOffset);
    if (!holder) return std::nullopt;
    uint8_t b[kStatusBlockSize];
    if (!read(p, *holder + kStatusBlockOffset, b, sizeof b)) return std::nullopt;
    StatusGroup s;
    s.Name = DecodeName(b);
    s.Hits = U16(b + 38);
    s.Str = U16(b + 40);
    s.Stam = U16(b + 42);
    s.Dex = U16(b + 44);
    s.Mana = U16(b + 46);
    s.Int = U16(b + 48);
    // Gold is the only 32-bit field in the block; bytes 36–37 and 50–51 are not used.
    s.Gold = U32(b + 52);
    s.Armor = U16(b + 56);
    s.Weight = U16(b + 58);
    return s;
}

std::optional<std::string> ClientMemoryReader::readMessage(Process p, int version) {
    auto holder = readU32(p, addresses_.at(AddressRow::MessagePointer, version));
    auto text = holder ? readU32(p, *holder) : std::nullopt;
    if (!text) return std::nullopt;
    // In pieces, so that a text near the end of the client's mapped memory
    // still reads; only the first piece must arrive.
    uint8_t b[kMessageBytes] = {};
    if (!read(p, *text, b, 8)) return std::nullopt;
    for (size_t at = 8; at < kMessageBytes; at += 16) {
        // Pieces start at 8, 24, 40 and so on. The last one, at 248, is 8 bytes long, so no read
        // passes the 256-byte buffer. A failed piece zeroes everything from there, so the text
        // ends at the gap.
        const size_t piece = std::min<size_t>(16, kMessageBytes - at);
        if (!read(p, *text + static_cast<uint32_t>(at), b + at, piece)) {
            std::memset(b + at, 0, kMessageBytes - at);
            break;
        }
    }
    // Zeroing the two last bytes gives both decodings a terminator inside the buffer.
    b[kMessageBytes - 1] = 0;
    b[kMessageBytes - 2] = 0;
    return DecodeMessage(b);
}

std::optional<PositionGroup> ClientMemoryReader::readPosition(Process p, int version) {
    const uint32_t address = addresses_.at(AddressRow::Position, version);
    uint8_t b[12];
    // The read starts 4 bytes before the row's address and takes three 32-bit values. For versions
    // other than kVersionMU they are returned in reverse memory order.
    if (address == 0 || !read(p, address - 4, b, sizeof b)) return std::nullopt;
    const auto d0 = static_cast<int32_t>(U32(b)), d1 = static_cast<int32_t>(U32(b + 4)),
               d2 = static_cast<int32_t>(U32(b + 8));
    // kVersionMU keeps the first two values in memory order and takes the third from the first 32
    // bits at the TargetCursor row. All 12 bytes there must be readable.
    if (version != kVersionMU) return PositionGroup{d2, d1, d0};
    uint8_t z[12];
    if (!read(p, addresses_.at(AddressRow::TargetCursor, version), z, sizeof z)) return std::nullopt;
    return PositionGroup{d0, d1, static_cast<int32_t>(U32(z))};
}

std::optional<uint8_t> ClientMemoryReader::readDirection(Process p, int version) {
    uint8_t b = 0;
    if (!read(p, addresses_.at(AddressRow::Direction, version), &b, 1)) return std::nullopt;
    return b;
}

std::optional<uint32_t> ClientMemoryReader::readValue(Process p, int version, AddressRow row) {
    return readU32(p, addresses_.at(row, version));
}

std::optional<TargetPosition> ClientMemoryReader::readLastTargetPosition(Process p, int version) {
    uint8_t b[6];
    if (!read(p, addresses_.at(AddressRow::LastTargetPos, version), b, sizeof b)) return std::nullopt;
    return TargetPosition{static_cast<int16_t>(U16(b)), static_cast<int16_t>(U16(b + 2)),
                          static_cast<int16_t>(U16(b + 4))};
}

std::optional<int16_t> ClientMemoryReader::readSkill(Process p, int version, int index) {
    // Skill i is 16 bits at base + 2i. An index outside 0..kCharSkillCount-1 or a zero base yields
    // no value.
    const uint32_t base = addresses_.at(AddressRow::SkillsBase, version);
    uint8_t b[2];
    if (base == 0 || index < 0 || index >= kCharSkillCount ||
        !read(p, base + 2 * static_cast<uint32_t>(index), b, 2))
        return std::nullopt;
    return static_cast<int16_t>(U16(b));
}

std::optional<std::array<int16_t, kCharSkillCount>> ClientMemoryReader::readSkills(Process p, int version) {
    uint8_t b[2 * kCharSkillCount];
    // All skills come from one read, so any missing byte fails the whole array.
    if (!read(p, addresses_.at(AddressRow::SkillsBase, version), b, sizeof b)) return std::nullopt;
    std::array<int16_t, kCharSkillCount> skills{};
    for (size_t i = 0; i < skills.size(); ++i) skills[i] = static_cast<int16_t>(U16(b + 2 * i));
    return skills;
}

std::optional<uint32_t> ClientMemoryReader::readWar(Process p, int version) {
    auto object = readU32(p, addresses_.at(AddressRow::WarPointer, version));
    if (!object) return std::nullopt;
    // Both the value and the flags must be read. A set war flag reports 1 whatever the value;
    // otherwise the stored value is returned.
    auto value = readU32(p, *object + kWarValueOffset);
    auto flags = readU32(p, *object + kFlagsOffset);
    if (!value || !flags) return std::nullopt;
    return (*flags & kWarFlag) ? 1u : *value;
}

std::optional<uint32_t> ClientMemoryReader::readHidden(Process p, int version) {
    auto object = readU32(p, addresses_.at(AddressRow::HiddenPointer, version));
    auto flags = object ? readU32(p, *object + kFlagsOffset) : std::nullopt;
    if (!flags) return std::nullopt;
    // Only the hidden bit of the flags word decides the result, which is 1 or 0.
    return (*flags & kHiddenFlag) ? 1u : 0u;
}

std::optional<uint8_t> ClientMemoryReader::readToggle(Process p, int version, ClientToggle t) {
    uint8_t b = 0;
    if (!read(p, addresses_.at(RowOf(t), version), &b, 1)) return std::nullopt;
    return b;
}

std::optional<std::string> ClientMemoryReader::readConsoleText(Process p, int version) {
    auto object = readU32(p, addresses_.at(AddressRow::ConsoleText, version));
    uint8_t b[kConsoleBytes];
    if (!object || !read(p, *object + kConsoleTextOffset, b, sizeof b)) return std::nullopt;
    // The first 32 bits count the 16-bit characters that follow. The count is capped at 256, which
    // is what the 512 bytes after it can hold.
    const size_t count = std::min<size_t>(U32(b), (kConsoleBytes - 4) / 2);
    std::u16string text;
    for (size_t i = 0; i < count; ++i) text.push_back(static_cast<char16_t>(U16(b + 4 + 2 * i)));
    return Cp1251FromUtf16(text);
}

bool ClientMemoryReader::writeValue(Process p, int version, AddressRow row, uint32_t value) {
    return write(p, addresses_.at(row, version), value, 4);
}

bool ClientMemoryReader::writeWalkDirection(Process p, int version, uint32_t value) {
    return write(p, addresses_.at(AddressRow::WalkDirection, version), value, 4);
}

bool ClientMemoryReader::writeLastTargetPosition(Process p, int version, int axis, uint32_t value) {
    const uint32_t base = addresses_.at(AddressRow::LastTargetPos, version);
    // Each axis is 16 bits at base + 2 × axis, and only the low 16 bits of value are written. An
    // axis outside 0..2 writes nothing.
    if (base == 0 || axis < 0 || axis > 2) return false;
    return write(p, base + 2 * static_cast<uint32_t>(axis), value, 2);
}

bool ClientMemoryReader::writeWar(Process p, int version, uint32_t value) {
    auto object = readU32(p, addresses_.at(AddressRow::WarPointer, version));
    // The value is written first. Then the flags are read again, and the war flag is set for a
    // non-zero value or cleared for zero, leaving the other bits as they were. If a later step
    // fails, the value stays written but the flag is unchanged.
    if (!object || !write(p, *object + kWarValueOffset, value, 4)) return false;
    auto flags = readU32(p, *object + kFlagsOffset);
    if (!flags) return false;
    const uint32_t updated = value ? (*flags | kWarFlag) : (*flags & ~kWarFlag);
    return write(p, *object + kFlagsOffset, updated, 4);
}

bool ClientMemoryReader::writeToggle(Process p, int version, ClientToggle t, bool on) {
    return write(p, addresses_.at(RowOf(t), version), on ? 1 : 0, 1);
}

Calibration ClientMemoryReader::calibrate(Process p, int version) {
    // The status pointer is read at the row's original address, and the value found there becomes
    // the version's status pointer for later readStatus calls.
    if (!ClientAddresses::NeedsCalibration(version)) return Calibration::NotNeeded;
    auto pointee = readU32(p, addresses_.original(AddressRow::StatusPointer, version));
    if (!pointee) return Calibration::ReadFailed;
    addresses_.setStatusPointer(version, *pointee);
    return Calibration::Done;
}

CharParams ClientMemoryReader::readAll(Process p, int version, bool& failed) {
    CharParams c;
    failed = false;
    // Once any read fails, failed stays true. The remaining reads still run, and a field whose
    // read failed keeps its default or gets 0.
    auto note = [&failed](bool ok) { failed = failed || !ok; };
    auto status = readStatus(p, version);
    note(status.has_value());
    if (status) {
        c.Name = status->Name;
        c[CharField::Hits] = status->Hits;
        c[CharField::Str] = status->Str;
        c[CharField::Stam] = status->Stam;
        c[CharField::Dex] = status->Dex;
        c[CharField::Mana] = status->Mana;
        c[CharField::Int] = status->Int;
        c[CharField::Gold] = status->Gold;
        c[CharField::Armor] = status->Armor;
        c[CharField::Weight] = status->Weight;
    }
    auto message = readMessage(p, version);
    note(message.has_value());
    c.LastMessage = message.value_or("");
    if (auto pos = readPosition(p, version)) {
        c[CharField::X] = pos->X;
        c[CharField::Y] = pos->Y;
        c[CharField::Z] = pos->Z;
    } else {
        note(false);
    }
    auto direction = readDirection(p, version);
    note(direction.has_value());
    c[CharField::Direction] = direction.value_or(0);
    const std::pair<CharField, AddressRow> singles[] = {
        {CharField::LastObjectID, AddressRow::LastObjectID}, {CharField::LastObjectType, AddressRow::LastObjectType},
        {CharField::LastTargetID, AddressRow::LastTargetID}, {CharField::LastTargetKind, AddressRow::LastTargetKind},
        {CharField::LastLiftedID, AddressRow::LastLiftedID}, {CharField::LastSkill, AddressRow::LastSkill},
        {CharField::LastSpell, AddressRow::LastSpell}, {CharField::LastStaticType, AddressRow::LastStaticType},
    };
    // Each of these fields is one 32-bit read, and a failed read stores 0.
    for (auto [field, row] : singles) {
        auto v = readValue(p, version, row);
        note(v.has_value());
        c[field] = v.value_or(0);
    }
    if (auto target = readLastTargetPosition(p, version)) {
        c[CharField::LastTargetX] = target->X;
        c[CharField::LastTargetY] = target->Y;
        c[CharField::LastTargetZ] = target->Z;
    } else {
        note(false);
    }
    return c;
}

}  // namespace tamrel

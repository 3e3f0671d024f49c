#pragma once
// The client versions Tamrel knows and, for each, the fixed addresses of the
// values it reads from a client's memory. The table is data: one row per
// item, one column per version, 0 where a version has no such item.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tamrel {

inline constexpr std::array<std::string_view, 9> ClientVersions = {
    "1.26.4a", "1.26.4b", "1.26.4e", "2.0.0", "2.0.0b", "2.0.3", "3.0.0c", "3.0.0g", "MU",
};
constexpr int kClientVersionCount = static_cast<int>(ClientVersions.size());
constexpr int kVersion203 = 5;
constexpr int kVersionMU = 8;

// Index of a version name (exact spelling), or no value.
std::optional<int> ClientVersionIndex(std::string_view name);

// Versions up to "2.0.0b" reach the status block through a second pointer.
inline bool HasTwoHopStatus(int version) { return version >= 0 && version <= 4; }

enum class AddressRow {
    NamesToggle, TransparencyToggle, CriminalToggle, PathfindToggle, StatusPointer, MessagePointer, Position,
    TargetCursor, LastSpell, LastSkill, LastLiftedID, LastObjectType, LastStaticType, LastTargetKind,
    LastTargetPos, SkillsBase, HiddenPointer, WarPointer, AlwaysRunToggle, LastObjectID, LastTargetID, Direction,
    WalkDirection, ConsoleText,
    Count
};
constexpr int kAddressRowCount = static_cast<int>(AddressRow::Count);

using AddressColumn = std::array<uint32_t, kClientVersionCount>;
using AddressTable = std::array<AddressColumn, kAddressRowCount>;

// The addresses as the client builds place them.
extern const AddressTable kClientAddressTable;

// The table one reader uses: the constant data, except that calibration may
// replace the status pointer of an early version.
class ClientAddresses {
public:
    ClientAddresses() : table_(kClientAddressTable) {}

    // 0 for an unknown version or an item the version does not have.
    uint32_t at(AddressRow row, int version) const;

    // Calibration of the status pointer: only versions 0..3 need it.
    static bool NeedsCalibration(int version) { return version >= 0 && version <= 3; }
    // Replaces the version's status pointer by `pointee`, the 4 bytes the
    // caller read at original(version). The original entry is kept.
    void setStatusPointer(int version, uint32_t pointee);
    // The entry as the table first held it (calibration reads there).
    uint32_t original(AddressRow row, int version) const;

private:
    AddressTable table_;
};

}  // namespace tamrel

/*
 * Holds the address table and the lookups over it. Rows follow AddressRow order and columns follow
 * ClientVersions, and both are indexed by cast. So a new row or version must be added at the same
 * place in the enum or list and here. ClientAddresses copies the table when it is constructed. at
 * reads that copy, which setStatusPointer may change, while original always reads the constant
 * table.
 */
#include "client/client_versions.h"

namespace tamrel {

// Columns: 1.26.4a 1.26.4b 1.26.4e 2.0.0 2.0.0b 2.0.3 3.0.0c 3.0.0g MU.
const AddressTable kClientAddressTable = {{
    /* NamesToggle        */ {0x0050688C, 0x005089CC, 0x00505844, 0x0050CC42, 0x0050EEEA, 0x005474FF, 0x0055ED2B, 0x0055FDD3, 0},
    /* TransparencyToggle */ {0x00C859DC, 0x00C87A8C, 0x00C8498C, 0x00C8C4C5, 0x00C8E8A5, 0x00CC9315, 0x00CE2C42, 0x00CE3CE2, 0},
    /* CriminalToggle     */ {0x00506887, 0x005089C7, 0x0050583F, 0x0050CC3D, 0x0050EEE5, 0x005474FA, 0x0055ED26, 0x0055FDCE, 0},
    /* PathfindToggle     */ {0x00506881, 0x005089C1, 0x00505839, 0x0050CC37, 0x0050EEDF, 0x005474F4, 0x0055ED20, 0x0055FDC8, 0},
    /* StatusPointer      */ {0x00C81A58, 0x00C83B08, 0x00C809E0, 0x00C88540, 0x00C8A8EC, 0x00C26164, 0x008CB1B4, 0x008CC254, 0},
    /* MessagePointer     */ {0x00CE3228, 0x00CD52D0, 0x00CE21D8, 0x00CD9D08, 0x00CDC118, 0x00D16B88, 0x00D2D1DC, 0x00D2E27C, 0},
    /* Position           */ {0x00C7D2C0, 0x00C7F370, 0x00C7C270, 0x00C83B90, 0x00C85E94, 0x00CC0800, 0x00CD7DCC, 0x00CD8E6C, 0x08300A2C},
    /* TargetCursor       */ {0x00C81864, 0x00C83914, 0x00C80814, 0x00C88348, 0x00C8A728, 0x00CC519C, 0x00CDE6C8, 0x00CDF768, 0x0012AFC0},
    /* LastSpell          */ {0x00C7CF34, 0x00C7EFE4, 0x00C7BEE4, 0x00C83804, 0x00C85B04, 0x00CC045C, 0x00CD7A44, 0x00CD8AE4, 0},
    /* LastSkill          */ {0x00C7CF38, 0x00C7EFE8, 0x00C7BEE8, 0x00C83808, 0x00C85B08, 0x00CC0460, 0x00CD7A48, 0x00CD8AE8, 0},
    /* LastLiftedID       */ {0x00C81A6C, 0x00C83B1C, 0x00C80A1C, 0x00C88554, 0x00C8A934, 0x00CC53A4, 0x00CDECD8, 0x00CDFD78, 0},
    /* LastObjectType     */ {0x00C7CF2C, 0x00C7EFDC, 0x00C7BEDC, 0x00C837FC, 0x00C85AFC, 0x00CC0454, 0x00CD7A3C, 0x00CD8ADC, 0},
    /* LastStaticType     */ {0x00C7CF4C, 0x00C7EFFC, 0x00C7BEFC, 0x00C8381C, 0x00C85B1C, 0x00CC0474, 0x00CD7A5C, 0x00CD8AFC, 0},
    /* LastTargetKind     */ {0x00C7CF50, 0x00C7F000, 0x00C7BF00, 0x00C83820, 0x00C85B20, 0x00CC0478, 0x00CD7A60, 0x00CD8B00, 0},
    /* LastTargetPos      */ {0x00C7CF44, 0x00C7EFF4, 0x00C7BEF4, 0x00C83814, 0x00C85B14, 0x00CC046C, 0x00CD7A54, 0x00CD8AF4, 0},
    /* SkillsBase         */ {0x00D24E10, 0, 0, 0, 0, 0x00D58780, 0, 0, 0},
    /* HiddenPointer      */ {0, 0, 0, 0, 0, 0x00CC535C, 0, 0, 0},
    /* WarPointer         */ {0, 0, 0, 0, 0, 0x00CC535C, 0, 0, 0},
    /* AlwaysRunToggle    */ {0, 0, 0, 0, 0, 0x00CC9310, 0, 0, 0},
    /* LastObjectID       */ {0x00C7CF30, 0x00C7EFE0, 0x00C7BEE0, 0x00C83800, 0x00C85B00, 0x00CC0458, 0x00CD7A40, 0x00CD8AE0, 0},
    /* LastTargetID       */ {0x00C7CF3C, 0x00C7EFEC, 0x00C7BEEC, 0x00C8380C, 0x00C85B0C, 0x00CC0464, 0x00CD7A4C, 0x00CD8AEC, 0},
    /* Direction          */ {0x00C7E9C8, 0x00C80A78, 0x00C7D978, 0x00C85330, 0x00C87638, 0x00CC1FA8, 0x00CDB4B8, 0x00CDC558, 0},
    /* WalkDirection      */ {0, 0x0126E2B2, 0, 0x0127E2B2, 0, 0x012BFD1A, 0x01473976, 0x01462DE6, 0},
    /* ConsoleText        */ {0, 0, 0, 0, 0, 0x00CC4C44, 0, 0, 0},
}};

// The comparison is exact: a name that differs in case or has an extra space, such as "2.0.3 ",
// gives no value.
std::optional<int> ClientVersionIndex(std::string_view name) {
    for (int i = 0; i < kClientVersionCount; ++i)
        if (ClientVersions[static_cast<size_t>(i)] == name) return i;
    return std::nullopt;
}

uint32_t ClientAddresses::at(AddressRow row, int version) const {
    // The row is cast to int so that a value outside the enum is caught by the same range check.
    const int r = static_cast<int>(row);
    // An out-of-range row or version gives 0, the same value as an item the version lacks, so
    // callers treat both alike.
    if (r < 0 || r >= kAddressRowCount || version < 0 || version >= kClientVersionCount) return 0;
    return table_[static_cast<size_t>(r)][static_cast<size_t>(version)];
}

uint32_t ClientAddresses::original(AddressRow row, int version) const {
    const int r = static_cast<int>(row);
    if (r < 0 || r >= kAddressRowCount || version < 0 || version >= kClientVersionCount) return 0;
    // Same bounds as at, but this reads the constant table, so calibration never changes what is
    // read here.
    return kClientAddressTable[static_cast<size_t>(r)][static_cast<size_t>(version)];
}

void ClientAddresses::setStatusPointer(int version, uint32_t pointee) {
    // Only versions 0..3 are calibrated. Any other version, 2.0.0b and MU included, keeps its
    // table entry, and this check also keeps the column index within the table.
    if (!NeedsCalibration(version)) return;
    table_[static_cast<size_t>(AddressRow::StatusPointer)][static_cast<size_t>(version)] = pointee;
}

}  // namespace tamrel

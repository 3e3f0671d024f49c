/*
 * Answers the reserved words from a client's memory through ClientMemoryReader. read maps each
 * word to a memory group or to a single 4-byte address row, reads it and turns the number into
 * decimal text. A batch from newBatch keeps one cached result per group, so the words of one
 * expanded line share a single read of the status block, the position and so on. Without a batch,
 * every call reads afresh. write passes the writable words to the reader's write calls, and
 * lookupRecord chooses the object list or the target list for a number.
 */
#include "client/client_memory_values.h"

#include <map>

namespace tamrel {
namespace {

// A group read once, successful or not.
template <class T>
struct Once {
    // Set after the first read even when that read failed, so a failed group is not read again
    // within the same batch and stays no value.
    bool done = false;
    std::optional<T> value;

    template <class Read>
    const std::optional<T>& get(Read read) {
        if (!done) {
            value = read();
            done = true;
        }
        return value;
    }
};

// read() static_casts any ClientValues::Batch to this type, so only batches made by newBatch may
// be passed in.
struct ReadBatch final : ClientValues::Batch {
    Once<StatusGroup> status;
    Once<std::string> message;
    Once<PositionGroup> position;
    Once<TargetPosition> targetPosition;
    Once<uint8_t> direction;
    Once<uint32_t> war;
    Once<uint32_t> hidden;
    // Keyed by row, so words that map to the same row (LastObjectId and LastObject, LastTargetId
    // and LastTarget) share one read.
    std::map<AddressRow, Once<uint32_t>> singles;
};

// The row of a word read as one 4-byte value.
std::optional<AddressRow> SingleRow(Reserved w) {
    switch (w) {
        case Reserved::LastObjectId: case Reserved::LastObject: return AddressRow::LastObjectID;
        case Reserved::LastObjectType: return AddressRow::LastObjectType;
        case Reserved::LastTargetId: case Reserved::LastTarget: return AddressRow::LastTargetID;
        case Reserved::LastTargetKind: return AddressRow::LastTargetKind;
        case Reserved::LastLiftedId: return AddressRow::LastLiftedID;
        case Reserved::LastSkill: return AddressRow::LastSkill;
        case Reserved::LastSpell: return AddressRow::LastSpell;
        case Reserved::LastStaticType: return AddressRow::LastStaticType;
        case Reserved::Target: return AddressRow::TargetCursor;
        case Reserved::Arun: return AddressRow::AlwaysRunToggle;
        // Grouped words, Skills and every word not listed here have no single row.
        default: return std::nullopt;
    }
}

// Turns one field of a group into decimal text with std::to_string. A group that could not be read
// gives no value rather than a number.
template <class T, class F>
std::optional<std::string> Text(const std::optional<T>& group, F field) {
    if (!group) return std::nullopt;
    return std::to_string(field(*group));
}

}  // namespace

std::unique_ptr<ClientValues::Batch> ClientMemoryValues::newBatch() { return std::make_unique<ReadBatch>(); }

std::optional<std::string> ClientMemoryValues::read(Reserved w, int skill, platform::RawProcess p, int version,
                                                    Batch* batch) {
    // Used only when no batch is given, so such a call starts with nothing cached.
    ReadBatch fresh;
    ReadBatch& b = batch ? static_cast<ReadBatch&>(*batch) : fresh;
    // The lambdas put off each read until a case needs that group, so a word that never asks for
    // the status block costs no status read.
    auto status = [&]() -> const std::optional<StatusGroup>& {
        return b.status.get([&] { return reader_.readStatus(p, version); });
    };
    auto position = [&]() -> const std::optional<PositionGroup>& {
        return b.position.get([&] { return reader_.readPosition(p, version); });
    };
    auto targetPosition = [&]() -> const std::optional<TargetPosition>& {
        return b.targetPosition.get([&] { return reader_.readLastTargetPosition(p, version); });
    };
    switch (w) {
        // Name is the one status field returned directly as text, not through Text.
        case Reserved::Name: {
            const auto& s = status();
            if (!s) return std::nullopt;
            return s->Name;
        }
        case Reserved::Hits: return Text(status(), [](const StatusGroup& s) { return s.Hits; });
        case Reserved::Str: return Text(status(), [](const StatusGroup& s) { return s.Str; });
        case Reserved::Stam: return Text(status(), [](const StatusGroup& s) { return s.Stam; });
        case Reserved::Dex: return Text(status(), [](const StatusGroup& s) { return s.Dex; });
        case Reserved::Mana: return Text(status(), [](const StatusGroup& s) { return s.Mana; });
        case Reserved::Int: return Text(status(), [](const StatusGroup& s) { return s.Int; });
        case Reserved::Gold: return Text(status(), [](const StatusGroup& s) { return s.Gold; });
        case Reserved::Armor: return Text(status(), [](const StatusGroup& s) { return s.Armor; });
        case Reserved::Wght: return Text(status(), [](const StatusGroup& s) { return s.Weight; });
        case Reserved::LastMsg: return b.message.get([&] { return reader_.readMessage(p, version); });
        case Reserved::CoordX: case Reserved::CharPosX: return Text(position(), [](const PositionGroup& g) { return g.X; });
        case Reserved::CoordY: case Reserved::CharPosY: return Text(position(), [](const PositionGroup& g) { return g.Y; });
        case Reserved::CoordZ: case Reserved::CharPosZ: return Text(position(), [](const PositionGroup& g) { return g.Z; });
        case Reserved::LastTargetX: return Text(targetPosition(), [](const TargetPosition& g) { return g.X; });
        case Reserved::LastTargetY: return Text(targetPosition(), [](const TargetPosition& g) { return g.Y; });
        case Reserved::LastTargetZ: return Text(targetPosition(), [](const TargetPosition& g) { return g.Z; });
        case Reserved::CharDir:
            return Text(b.direction.get([&] { return reader_.readDirection(p, version); }),
                        [](uint8_t d) { return static_cast<unsigned>(d); });
        case Reserved::War:
            return Text(b.war.get([&] { return reader_.readWar(p, version); }), [](uint32_t v) { return v; });
        case Reserved::Hidden:
            return Text(b.hidden.get([&] { return reader_.readHidden(p, version); }), [](uint32_t v) { return v; });
        case Reserved::Skills:  // the index comes with each word: never batched
            return Text(reader_.readSkill(p, version, skill), [](int16_t v) { return static_cast<int>(v); });
        default: break;
    }
    // Words not handled by the switch fall through to the single 4-byte rows; any other word gives
    // no value.
    if (auto row = SingleRow(w)) {
        const AddressRow r = *row;
        return Text(b.singles[r].get([&] { return reader_.readValue(p, version, r); }), [](uint32_t v) { return v; });
    }
    return std::nullopt;
}

// Words with their own write call are handled first. Arun must be caught here so it goes through
// writeToggle as a bool, even though SingleRow maps it to a row for reading.
bool ClientMemoryValues::write(Reserved w, platform::RawProcess p, int version, uint32_t value) {
    switch (w) {
        case Reserved::CharDir: return reader_.writeWalkDirection(p, version, value);
        // The third argument picks the coordinate: 0 for X, 1 for Y, 2 for Z.
        case Reserved::LastTargetX: return reader_.writeLastTargetPosition(p, version, 0, value);
        case Reserved::LastTargetY: return reader_.writeLastTargetPosition(p, version, 1, value);
        case Reserved::LastTargetZ: return reader_.writeLastTargetPosition(p, version, 2, value);
        case Reserved::War: return reader_.writeWar(p, version, value);
        case Reserved::Arun: return reader_.writeToggle(p, version, ClientToggle::AlwaysRun, value != 0);
        default: break;
    }
    auto row = SingleRow(w);
    // False, with no write made, for a word that has no single row, such as Hits or Name.
    return row && reader_.writeValue(p, version, *row, value);
}

std::optional<std::string> ClientMemoryValues::lookupRecord(Reserved w, std::string_view numberText) {
    // Only LastObjectId and LastObject search the object list; every other word searches the
    // target list.
    const bool objects = w == Reserved::LastObjectId || w == Reserved::LastObject;
    return (objects ? lastObjects_ : lastTargets_).lookup(numberText);
}

}  // namespace tamrel

/*
 * Reads a client profile from INI text into a ClientProfile and answers which colour a client-area
 * point has. ParseClientProfile passes each non-header line to a ProfileReader. The reader
 * dispatches by section, checks the key and value, and fills in the profile. On the first failure
 * it records a message with the line number and returns false. An error reported by ReadIni itself
 * takes precedence over the reader's error, and either one gives no profile.
 */
#include "client/client_profile.h"

#include "client/client_versions.h"
#include "text/ini_text.h"
#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// Limits in bytes after conversion to Windows-1251, which uses one byte per character.
constexpr size_t kNameBytes = 36;
constexpr size_t kMessageBytes = 255;
constexpr int64_t kMaxColour = 0xFFFFFF;

// Section and key names match without regard to Latin case, so "[char]" and "[Char]" are the same
// section.
bool Same(std::string_view a, std::string_view b) { return LowerLatin(a) == LowerLatin(b); }

// A number in [min, max]; decimal, or hexadecimal after "0x" or "$".
std::optional<int64_t> Number(std::string_view text, int64_t min, int64_t max) {
    auto v = TryStrToInt64(text);
    // An out-of-range value gives no value, just like unparsable text, so callers report both with
    // the same message.
    if (!v || *v < min || *v > max) return std::nullopt;
    return v;
}

// An entry of the profile with its place, for messages.
struct IniEntry {
    int line = 0;
    std::string section, key, value;
};

// Holds the profile built so far and the first error; each handler returns false to stop the
// reading.
class ProfileReader {
public:
    bool entry(const IniEntry& e) {
        if (Same(e.section, "Client")) return client(e);
        if (Same(e.section, "Char")) return character(e);
        if (Same(e.section, "Skills")) return skill(e);
        if (Same(e.section, "Screen")) return screen(e);
        return fail(e, "unknown section [" + e.section + "]");
    }

    ClientProfile profile;
    std::string error;

private:
    // Always returns false, so a handler can return fail(...) directly.
    bool fail(const IniEntry& e, const std::string& what) {
        error = "line " + std::to_string(e.line) + ": " + what;
        return false;
    }
    bool range(const IniEntry& e, int64_t min, int64_t max) {
        return fail(e, e.key + ": \"" + e.value + "\" is not a number from " + std::to_string(min) + " to " +
                           std::to_string(max));
    }

    bool client(const IniEntry& e) {
        if (Same(e.key, "Caption")) {
            profile.caption = Cp1251FromUtf8(e.value);
            return true;
        }
        if (Same(e.key, "Version")) {
            auto v = ClientVersionIndex(e.value);
            if (!v) return fail(e, "Version: \"" + e.value + "\" is not a known client version");
            profile.version = *v;
            return true;
        }
        return fail(e, "unknown key " + e.key + " in [Client]");
    }

    bool character(const IniEntry& e) {
        // The two text keys are checked before the numeric fields. A text longer than its limit is
        // refused, not cut short.
        if (Same(e.key, "Name") || Same(e.key, "LastMessage")) {
            const bool name = Same(e.key, "Name");
            std::string text = Cp1251FromUtf8(e.value);
            const size_t limit = name ? kNameBytes : kMessageBytes;
            if (text.size() > limit)
                return fail(e, e.key + ": longer than " + std::to_string(limit) + " characters");
            (name ? profile.character.Name : profile.character.LastMessage) = std::move(text);
            return true;
        }
        // Each CharParams field is tried in order by its name; the first match takes the value
        // within that field's own min and max.
        for (int i = 0; i < kCharFieldCount; ++i) {
            const auto field = static_cast<CharField>(i);
            const CharFieldInfo& info = InfoOf(field);
            if (!Same(e.key, info.name)) continue;
            auto v = Number(e.value, info.min, info.max);
            if (!v) return range(e, info.min, info.max);
            profile.character[field] = *v;
            return true;
        }
        return fail(e, "unknown key " + e.key + " in [Char]");
    }

    bool skill(const IniEntry& e) {
        auto index = Number(e.key, 0, kCharSkillCount - 1);
        if (!index) return fail(e, "a skill is written index=tenths with an index from 0 to 49, not " + e.key);
        // Tenths are stored as int16_t, hence the range -32768 to 32767.
        auto v = Number(e.value, -32768, 32767);
        if (!v) return range(e, -32768, 32767);
        profile.character.Skills[static_cast<size_t>(*index)] = static_cast<int16_t>(*v);
        return true;
    }

    bool screen(const IniEntry& e) {
        // The colour is parsed before the key is examined, since Background and points both take
        // values from 0 to 0xFFFFFF.
        auto colour = Number(e.value, 0, kMaxColour);
        if (Same(e.key, "Background")) {
            if (!colour) return range(e, 0, kMaxColour);
            profile.background = static_cast<uint32_t>(*colour);
            return true;
        }
        // Point keys split at the first comma: "10,20" gives x 10 and y 20. A key without a comma,
        // or with either side outside 0..32767, is not a point.
        const size_t comma = e.key.find(',');
        auto x = comma == std::string::npos ? std::nullopt : Number(std::string_view(e.key).substr(0, comma), 0, 32767);
        auto y = comma == std::string::npos ? std::nullopt : Number(std::string_view(e.key).substr(comma + 1), 0, 32767);
        if (!x || !y) return fail(e, "a screen point is written x,y=colour, not " + e.key);
        if (!colour) return range(e, 0, kMaxColour);
        profile.points.push_back({static_cast<int>(*x), static_cast<int>(*y), static_cast<uint32_t>(*colour)});
        return true;
    }
};

}  // namespace

uint32_t ClientProfile::colourAt(int x, int y) const {
    // A later entry for the same point wins, as it would when painted in order.
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (it->x == x && it->y == y) return it->colour;
    return background;
}

std::optional<ClientProfile> ParseClientProfile(std::string_view text, std::string& error) {
    // Read entry by entry: the first bad one ends the reading, however long
    // the rest of the file is.
    ProfileReader reader;
    error = ReadIni(text, IniRules::Profile(), [&reader](const IniLine& l) {
        // Header lines carry no entry; each key line arrives with its section already attached.
        if (l.header) return true;
        return reader.entry({l.number, std::string(l.section), std::string(l.key), std::string(l.value)});
    });
    // ReadIni's own error comes first; the reader's error counts only when ReadIni reports none.
    if (error.empty()) error = reader.error;
    if (!error.empty()) return std::nullopt;
    return reader.profile;
}

}  // namespace tamrel

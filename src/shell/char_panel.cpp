/*
 * Chooses the client the character panel reads, gathers one snapshot of that client's memory into
 * display texts, and runs the drink countdown and caption rewrite once per tick. It also converts
 * the caption checks between their setting bits and their box order, and lays out the panel's
 * parts. CharDisplayTicker::tick ties these together: it reads through ReadCharPanel, feeds the
 * last message to the countdown, rewrites the caption with the countdown's current value and then
 * ticks the countdown down. Only the top-client source opens a process; the other sources reuse
 * the handles the caller passes in.
 */
#include "shell/char_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tamrel {
namespace {

// Query-information, memory-operation and read rights.
constexpr uint32_t kReadAccess = 0x418;

}  // namespace

// Any setting other than 0 or 1, including negative or larger values, selects the program's own
// client.
CharSource CharSourceOf(int setting) {
    if (setting == 0) return CharSource::ShownScript;
    if (setting == 1) return CharSource::TopClient;
    return CharSource::ProgramClient;
}

std::optional<ClientSource> ChooseClientSource(CharSource source, platform::Platform& platform,
                                               BoundClient shownScript, BoundClient programClient) {
    ClientSource chosen;
    switch (source) {
        case CharSource::ShownScript:
            chosen.window = shownScript.window;
            chosen.process = shownScript.process;
            break;
        case CharSource::TopClient:
            // The process is opened only when a window of that class exists, and chosen.process is
            // the raw handle held by owned, so it is usable only while that owned handle stays
            // open.
            chosen.window = platform.windows().findByClass("Ultima Online");
            if (chosen.window) {
                chosen.owned = platform.processes().open(platform.windows().processId(chosen.window), kReadAccess);
                chosen.process = chosen.owned.get();
            }
            break;
        case CharSource::ProgramClient:
            chosen.window = programClient.window;
            chosen.process = programClient.process;
            break;
    }
    // A source without a window yields nothing even when it has a process, so a tick always has a
    // window for the caption.
    if (!chosen.window) return std::nullopt;
    return chosen;
}

void DrinkCountdown::notice(std::string_view lastMessage, int seconds) {
    // A running countdown is not restarted by a repeated bottle message; 10 seconds starts it at
    // 20 half-second ticks, and a negative setting starts it at 0.
    if (!running() && IsEmptyBottleMessage(lastMessage)) value_ = 2 * std::max(seconds, 0);
}

void DrinkCountdown::tick() {
    // Stops at -1, the idle value, so running() turns false on the tick that passes 0.
    if (value_ >= 0) --value_;
}

std::string SkillPoints(int16_t tenths) {
    // Widened to int before abs so -32768 does not overflow; the sign is written separately
    // because -5 / 10 is 0 and would lose it, e.g. -5 prints "-0.5" and 125 prints "12.5".
    const int v = tenths;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s%d.%d", v < 0 ? "-" : "", std::abs(v) / 10, std::abs(v) % 10);
    return buffer;
}

CharPanelTexts ReadCharPanel(ClientMemoryReader& reader, platform::RawProcess process, int version,
                             bool withSkills) {
    using F = CharField;
    CharPanelTexts out;
    CharParams& c = out.values;
    // A successful read pushes one entry per value returned, and a failed read fills
    // kCharSkillCount empty strings so the list keeps its length.
    if (withSkills) {
        if (auto skills = reader.readSkills(process, version))
            for (int16_t s : *skills) out.skills.push_back(SkillPoints(s));
        else
            out.skills.assign(kCharSkillCount, "");
    }
    // The status values go both into values, for the caption, and into the texts; a failed read
    // leaves values as constructed and shows six empty status lines.
    if (auto status = reader.readStatus(process, version)) {
        c.Name = status->Name;
        c[F::Hits] = status->Hits;
        c[F::Str] = status->Str;
        c[F::Stam] = status->Stam;
        c[F::Dex] = status->Dex;
        c[F::Mana] = status->Mana;
        c[F::Int] = status->Int;
        c[F::Gold] = status->Gold;
        c[F::Armor] = status->Armor;
        c[F::Weight] = status->Weight;
        out.name = status->Name;
        out.status = StatusListEntries(c);
    } else {
        out.status.assign(6, "");
    }
    // A failed message read gives an empty string, so no earlier message is carried into this
    // tick's countdown check.
    out.lastMessage = reader.readMessage(process, version).value_or("");
    if (auto pos = reader.readPosition(process, version)) {
        c[F::X] = pos->X;
        c[F::Y] = pos->Y;
        c[F::Z] = pos->Z;
        // e.g. "1234, 567, 0".
        out.position = std::to_string(pos->X) + ", " + std::to_string(pos->Y) + ", " + std::to_string(pos->Z);
    }
    if (auto dir = reader.readDirection(process, version)) out.direction = DirectionText(*dir);
    if (auto id = reader.readValue(process, version, AddressRow::LastObjectID)) out.lastObject = std::to_string(*id);
    if (auto id = reader.readValue(process, version, AddressRow::LastTargetID)) {
        // The kind is read separately, and without it the target id is shown bare.
        const auto kind = reader.readValue(process, version, AddressRow::LastTargetKind);
        out.lastTarget = std::to_string(*id) + std::string(kind ? TargetKindSuffix(*kind) : "");
    }
    if (auto spell = reader.readValue(process, version, AddressRow::LastSpell)) out.lastSpell = SpellText(*spell);
    if (auto skill = reader.readValue(process, version, AddressRow::LastSkill)) out.lastSkill = SkillText(*skill);
    return out;
}

// Bit b of the setting maps to one check, e.g. 0x41 sets coords (bit 0) and hits (bit 6).
CaptionChecks ChecksOfShowStat(int bits) {
    auto on = [bits](int b) { return ((bits >> b) & 1) != 0; };
    CaptionChecks c;
    c.coords = on(0);
    c.armor = on(1);
    c.weight = on(2);
    c.gold = on(3);
    c.stam = on(4);
    c.mana = on(5);
    c.hits = on(6);
    c.drinkTimer = on(7);
    return c;
}

int ShowStatOf(const CaptionChecks& c) {
    // Uses the same bit order as ChecksOfShowStat, so the two undo each other for 0 to 255; higher
    // bits of a setting are dropped.
    const bool bits[8] = {c.coords, c.armor, c.weight, c.gold, c.stam, c.mana, c.hits, c.drinkTimer};
    int value = 0;
    for (int b = 0; b < 8; ++b)
        if (bits[b]) value |= 1 << b;
    return value;
}

std::array<bool, kCaptionCheckBoxes> BoxesOfChecks(const CaptionChecks& c) {
    // The box order differs from the bit order: hits is box 0 but bit 6.
    return {c.hits, c.mana, c.stam, c.armor, c.weight, c.gold, c.coords, c.drinkTimer};
}

CaptionChecks ChecksOfBoxes(const std::array<bool, kCaptionCheckBoxes>& b) {
    CaptionChecks c;
    c.hits = b[0];
    c.mana = b[1];
    c.stam = b[2];
    c.armor = b[3];
    c.weight = b[4];
    c.gold = b[5];
    c.coords = b[6];
    c.drinkTimer = b[7];
    return c;
}

CharPanelTexts CharDisplayTicker::tick(platform::Windows& windows, ClientMemoryReader& reader,
                                       const ClientSource& client, int version, bool withSkills,
                                       const CaptionChecks& checks, int drinkSeconds) {
    CharPanelTexts texts = ReadCharPanel(reader, client.process, version, withSkills);
    // The drink is noticed before the caption is built and ticked down after it, so a drink seen
    // this tick shows its full value once.
    countdown_.notice(texts.lastMessage, drinkSeconds);
    // The caption is rebuilt from the caption the window has now; with no check set it is left
    // alone but the countdown still ticks.
    if (checks.any())
        windows.setCaption(client.window,
                           CaptionWithValues(windows.caption(client.window), checks, texts.values,
                                             countdown_.halfSeconds()));
    countdown_.tick();
    return texts;
}

// Only the single bits listed in kArrangementButtons pass, so a combination such as 3 falls back
// to 16.
int KnownArrangement(int typeBits) {
    for (int bits : kArrangementButtons)
        if (bits == typeBits) return bits;
    return 16;
}

PanelArrangement ArrangePanels(int typeBits, const std::array<PanelSize, kPanelPartCount>& sizes, int top) {
    // Parts that no case places keep visible false and do not count towards the size.
    PanelArrangement a;
    auto size = [&](PanelPart p) { return sizes[static_cast<size_t>(p)]; };
    // Marks a part visible, widens the panel's size to cover it and returns the y just below it,
    // so placements can be chained.
    auto put = [&](PanelPart p, int x, int y) {
        auto& place = a.parts[static_cast<size_t>(p)];
        place = {true, x, y};
        a.size.width = std::max(a.size.width, x + size(p).width);
        a.size.height = std::max(a.size.height, y + size(p).height);
        return y + size(p).height;
    };
    // Parts one below the other, `gap` pixels apart after the first.
    auto stack = [&](std::initializer_list<PanelPart> parts, int x, int y, int gap) {
        bool first = true;
        for (PanelPart p : parts) {
            y = put(p, x, first ? y : y + gap);
            first = false;
        }
    };
    using P = PanelPart;
    switch (KnownArrangement(typeBits)) {
        case 8: stack({P::Params, P::Variables, P::Timer}, 0, top, 0); break;
        case 4: stack({P::Params, P::Timer}, 0, top, 0); break;
        // Params sit on the left; to their right, variables start 15 pixels lower, lists 20 pixels
        // below them and the timer directly under lists.
        case 2: {
            put(P::Params, 0, top);
            const int right = size(P::Params).width;
            const int below = put(P::Variables, right, top + 15);
            put(P::Timer, right, put(P::Lists, right, below + 20));
            break;
        }
        case 1: {
            // With no params, variables come first, then lists 5 pixels lower, then the timer.
            const int below = put(P::Variables, 0, top);
            put(P::Timer, 0, put(P::Lists, 0, below + 5));
            break;
        }
        case 32: stack({P::Lists, P::Timer}, 0, top, 0); break;
        // Covers 16 and, through KnownArrangement, every unknown value.
        default: stack({P::Params, P::Lists, P::Timer}, 0, top, 0); break;
    }
    return a;
}

}  // namespace tamrel

#pragma once
// The character panel's rules: which client it reads, what one tick of the
// 500 ms display shows, the drink countdown, the client-caption rewrite, the
// caption check boxes' bits and how the panel's four parts are arranged.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/char_display.h"
#include "client/memory_reader.h"
#include "platform/platform.h"

namespace tamrel {

// ---- which client ---------------------------------------------------------------

// The character-parameter source setting (ShowCharParamsScript).
enum class CharSource { ShownScript = 0, TopClient = 1, ProgramClient = 2 };
CharSource CharSourceOf(int setting);

// The client a tick reads: its window and process. A top-client source opens
// the process (query-information, memory-operation and read rights) and
// closes it when the source goes.
struct ClientSource {
    platform::WindowHandle window = 0;
    platform::RawProcess process = 0;
    platform::ProcessHandle owned;
};
struct BoundClient {
    platform::WindowHandle window = 0;
    platform::RawProcess process = 0;
};
// None when the chosen source has no window.
std::optional<ClientSource> ChooseClientSource(CharSource source, platform::Platform& platform,
                                               BoundClient shownScript, BoundClient programClient);

// ---- the display ----------------------------------------------------------------

// Counts half-seconds after a drink; shown as seconds while not negative.
class DrinkCountdown {
public:
    // Starts at twice `seconds` when the message says a bottle was emptied
    // and no countdown runs.
    void notice(std::string_view lastMessage, int seconds);
    // One 500 ms tick down, to -1 at the most.
    void tick();
    int halfSeconds() const { return value_; }
    bool running() const { return value_ >= 0; }

private:
    int value_ = -1;
};

// What the panel shows after one tick; empty texts where a read failed.
struct CharPanelTexts {
    std::string name;
    std::vector<std::string> status;  // six entries, empty on a failed read
    std::vector<std::string> skills;  // 50 values in points ("12.5"), when asked
    std::string position, direction, lastObject, lastTarget, lastSpell, lastSkill;
    std::string lastMessage;
    CharParams values;  // for the caption
};

// Reads everything the panel shows from one client.
CharPanelTexts ReadCharPanel(ClientMemoryReader& reader, platform::RawProcess process, int version,
                             bool withSkills);

// Tenths of a point as "12.5".
std::string SkillPoints(int16_t tenths);

// The ShowStat setting's bits: 0 coords, 1 armor, 2 weight, 3 gold, 4 stam,
// 5 mana, 6 hits, 7 drink timer.
CaptionChecks ChecksOfShowStat(int bits);
int ShowStatOf(const CaptionChecks& checks);

// The panel's caption check boxes, top to bottom: hits, mana, stam, armor,
// weight, gold, coords, drink timer.
inline constexpr int kCaptionCheckBoxes = 8;
std::array<bool, kCaptionCheckBoxes> BoxesOfChecks(const CaptionChecks& checks);
CaptionChecks ChecksOfBoxes(const std::array<bool, kCaptionCheckBoxes>& boxes);

// One tick of the display on a chosen client: reads it, follows the drink
// countdown and rewrites the client's caption when a check box asks for it.
class CharDisplayTicker {
public:
    CharPanelTexts tick(platform::Windows& windows, ClientMemoryReader& reader, const ClientSource& client,
                        int version, bool withSkills, const CaptionChecks& checks, int drinkSeconds);
    const DrinkCountdown& countdown() const { return countdown_; }

private:
    DrinkCountdown countdown_;
};

// ---- the panel's arrangement -------------------------------------------------

// The four parts of the panel.
enum class PanelPart { Params = 0, Variables = 1, Lists = 2, Timer = 3 };
constexpr int kPanelPartCount = 4;

// TypeCharParamsForm: the pressed layout button as a bit (1 sbCFCP5,
// 2 sbCFCP4, 4 sbCFCP3, 8 sbCFCP2, 16 sbCFCP1, 32 sbCFCP7). Any other value
// is taken as sbCFCP1's 16.
int KnownArrangement(int typeBits);
// The layout buttons in the order they are shown (sbCFCP1 ... sbCFCP7) and
// the bit each stands for.
constexpr std::array<int, 6> kArrangementButtons = {16, 8, 4, 2, 1, 32};

struct PanelSize {
    int width = 0, height = 0;
};
struct PanelPlace {
    bool visible = false;
    int x = 0, y = 0;
};
struct PanelArrangement {
    std::array<PanelPlace, kPanelPartCount> parts;
    PanelSize size;  // what the visible parts need
};
// Where each part goes for an arrangement, given each part's size, starting
// at `top` (below the layout buttons).
PanelArrangement ArrangePanels(int typeBits, const std::array<PanelSize, kPanelPartCount>& sizes, int top);

}  // namespace tamrel

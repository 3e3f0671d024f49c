#pragma once
// The phrase panels: buttons that say a fixed phrase in the game for ships,
// pets and vendors, and houses. Saying a phrase sends its characters and
// Enter to the topmost client window.
#include <array>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "shell/settings_schema.h"

namespace tamrel {

// ---- ship ----------------------------------------------------------------

enum class ShipSpeed { Normal, Slow, One, Full };

// The eight moves take the speed's word in front; the seven orders after
// them never do.
inline constexpr std::array<std::string_view, 15> kShipPhrases = {
    "Forward", "Back", "Left", "Right", "Forward Left", "Forward Right", "Back Left", "Back Right",
    "Stop", "Turn Left", "Turn Right", "Turn Around", "Raise Anchor", "Drop Anchor", "Unfurl Sail"};
inline constexpr size_t kShipMoves = 8;

std::string ShipPhrase(size_t button, ShipSpeed speed);

// ---- pets and vendors ------------------------------------------------------

inline constexpr std::array<std::string_view, 19> kPetPhrases = {
    "come", "go", "stay", "stop", "follow", "guard", "attack", "kill", "transfer", "release",
    "buy", "sell", "stock", "price", "status", "drop", "give", "hire", "bye"};

struct PetAffixes {
    bool prefixOn = false;
    std::string prefix;  // a name: "Rex come"
    bool suffixOn = false;
    std::string suffix;  // "come Rex"
};

std::string PetPhrase(std::string_view word, const PetAffixes& affixes);

// ---- house ------------------------------------------------------------------

inline constexpr size_t kHousePhrases = 7;
// The settings keys of section "HouseMenu", by button (tags 1 to 7).
inline constexpr std::array<std::string_view, kHousePhrases> kHouseKeys = {
    "LockDown", "Secure", "Release", "Ban", "Trash", "Remove", "Strongbox"};
// The buttons' captions.
inline constexpr std::array<std::string_view, kHousePhrases> kHouseCaptions = {
    "Lock Down", "Secure", "Release", "Ban", "Trash", "Remove", "Strongbox"};

std::string HousePhrase(const SettingsModel& settings, size_t button);

// ---- saying -----------------------------------------------------------------

// Sends every character of `phrase` (1251 bytes) as a character message,
// then Enter, and waits for each to be handled, to the first client window,
// or `lastClient` when there is none. False when neither exists.
bool SayPhrase(platform::Windows& windows, platform::WindowHandle lastClient, std::string_view phrase);

}  // namespace tamrel

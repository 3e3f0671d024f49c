/*
 * Builds the text that the ship, pet and house buttons say and types it into a client window.
 * ShipPhrase and PetPhrase assemble words from fixed tables and affixes, and HousePhrase reads its
 * phrase from the "HouseMenu" settings section. SayPhrase sends the result character by character,
 * followed by Enter, to the found client window or the remembered one.
 */
#include "shell/phrase_panels.h"

#include "client/client_messages.h"
#include "client/client_windows.h"

namespace tamrel {

std::string ShipPhrase(size_t button, ShipSpeed speed) {
    // A button past the table gives an empty phrase.
    if (button >= kShipPhrases.size()) return {};
    std::string phrase(kShipPhrases[button]);
    if (button >= kShipMoves) return phrase;
    switch (speed) {
        // For example, button 0 at Slow gives "Slow Forward"; buttons 8 and above returned
        // unchanged above.
        case ShipSpeed::Slow: return "Slow " + phrase;
        case ShipSpeed::One: return "One " + phrase;
        case ShipSpeed::Full: return "Full " + phrase;
        case ShipSpeed::Normal: break;
    }
    return phrase;
}

std::string PetPhrase(std::string_view word, const PetAffixes& affixes) {
    std::string phrase;
    // For example, with the prefix "Rex" on and the suffix off, "come" becomes "Rex come".
    if (affixes.prefixOn) phrase = affixes.prefix + " ";
    phrase += word;
    if (affixes.suffixOn) phrase += " " + affixes.suffix;
    return phrase;
}

std::string HousePhrase(const SettingsModel& settings, size_t button) {
    if (button >= kHousePhrases) return {};
    return settings.text("HouseMenu", kHouseKeys[button]);
}

bool SayPhrase(platform::Windows& windows, platform::WindowHandle lastClient, std::string_view phrase) {
    platform::WindowHandle target = windows.findByClass(client::kClientWindowClass);
    // When no client window is found by class, the remembered handle is tried, provided that
    // window still exists.
    if (!target) target = lastClient;
    if (!target || !windows.exists(target)) return false;
    // Going through uint8_t keeps 1251 bytes above 127 from sign-extending into a negative
    // character code.
    for (char c : phrase) windows.sendMessage(target, client::kCharMessage, static_cast<uint8_t>(c), 0);
    windows.sendMessage(target, client::kCharMessage, 13, 0);
    return true;
}

}  // namespace tamrel

#pragma once
// The "ErrorReadCP" setting: what a script does when a value of its client
// cannot be read. Bits 0 and 1 choose stopping (1) or pausing (2), neither
// for 0 or 3; bit 2 adds the message "Error reading char parameters".
//
//   const ReadErrorReaction r = ReadErrorReactionOf(settings.get(key::ErrorReadCP));
//   settings.set(key::ErrorReadCP, ToggledReadError(value, ReadErrorItem::Pause));

namespace tamrel {

struct ReadErrorReaction {
    bool stop = false;
    bool pause = false;
    bool inform = false;
};

constexpr ReadErrorReaction ReadErrorReactionOf(int value) {
    return {(value & 3) == 1, (value & 3) == 2, (value & 4) != 0};
}

// The menu items that set it.
enum class ReadErrorItem { Stop, Pause, Inform };

// The value after an item was clicked: stopping and pausing exclude each
// other and a second click on the chosen one clears it; the message goes
// with either and switches on its own.
constexpr int ToggledReadError(int value, ReadErrorItem item) {
    if (item == ReadErrorItem::Inform) return value ^ 4;
    const int choice = item == ReadErrorItem::Stop ? 1 : 2;
    return (value & 4) | ((value & 3) == choice ? 0 : choice);
}

}  // namespace tamrel

#pragma once
// The Macros menu's rules: Record, Stop and Play as the menu items and their
// hotkeys run them, the speed and repeat choices (the repeat choice is kept
// in the settings file as MacrosRepCountIdx), and the captions that show a
// hotkey's key text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/recorder.h"
#include "shell/settings_schema.h"

namespace tamrel {

inline constexpr std::array<int32_t, 6> kMacroSpeeds = {25, 50, 75, 100, 200, 300};
inline constexpr size_t kDefaultSpeedIndex = 3;  // 100
// Once, 5 times, 15 times, 100 times, endlessly.
inline constexpr std::array<int32_t, 5> kMacroRepeats = {1, 5, 15, 100, TRecorder::kEndless};

class MacroControls {
public:
    MacroControls(TRecorder& recorder, SettingsModel& settings);

    // Record: a new, empty recording at the chosen speed. Throws RecorderError.
    void record();
    // Stop: ends recording or playing.
    void stop();
    // Play: the recorded events, repeated as chosen. Throws RecorderError.
    void play();

    size_t speedIndex() const { return speedIndex_; }
    void chooseSpeed(size_t index);
    // The stored choice; an index outside the list reads as "once".
    size_t repeatIndex() const;
    void chooseRepeat(size_t index);

    // Throw RecorderError with the file's name (see TRecorder).
    void save(std::string_view path);
    void load(std::string_view path);

private:
    TRecorder& recorder_;
    SettingsModel& settings_;
    size_t speedIndex_ = kDefaultSpeedIndex;
};

// A macro menu item's caption with a hotkey's key text: the caption's first
// word followed by "(" + key text + ")"; the caption as it is without a key.
std::string CaptionWithKey(std::string_view caption, std::string_view keyText);

}  // namespace tamrel

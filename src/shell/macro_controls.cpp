/*
 * Runs the Macros menu's commands on a TRecorder and keeps the two choices the menu offers. The
 * speed choice lives only in this object and in the recorder's SpeedChoice; record() and load()
 * apply it with SetSpeed, so choosing a speed mid-recording affects only the next recording or
 * load. The repeat choice is read from and written to the settings each time, so play() always
 * uses what is stored.
 */
#include "shell/macro_controls.h"

namespace tamrel {
namespace {

constexpr std::string_view kSection = "Tamrel", kRepeatKey = "MacrosRepCountIdx";

}  // namespace

MacroControls::MacroControls(TRecorder& recorder, SettingsModel& settings) : recorder_(recorder), settings_(settings) {
    // Without this, the recorder's SpeedChoice would not match the default index 3 (100) that
    // speedIndex() reports.
    recorder_.SpeedChoice = kMacroSpeeds[speedIndex_];
}

void MacroControls::record() {
    recorder_.ClearEvents();
    recorder_.SetSpeed(recorder_.SpeedChoice);
    recorder_.Stop();
    recorder_.Record(true);  // appending to the empty stream starts its timeline now
}

void MacroControls::stop() { recorder_.Stop(); }

void MacroControls::play() {
    recorder_.Stop();
    // The repeat count is looked up in the settings on every Play, never cached here.
    recorder_.SetRepeats(kMacroRepeats[repeatIndex()]);
    recorder_.Play();
}

void MacroControls::chooseSpeed(size_t index) {
    if (index >= kMacroSpeeds.size()) return;
    speedIndex_ = index;
    recorder_.SpeedChoice = kMacroSpeeds[index];
}

size_t MacroControls::repeatIndex() const {
    const int32_t stored = settings_.integer(kSection, kRepeatKey);
    // A negative or too-large stored value falls back to index 0 (once); for example, a stored 7
    // or -1 both give 0.
    return stored >= 0 && static_cast<size_t>(stored) < kMacroRepeats.size() ? static_cast<size_t>(stored) : 0;
}

void MacroControls::chooseRepeat(size_t index) {
    // An index past the list is ignored, and the stored value stays as it was.
    if (index < kMacroRepeats.size()) settings_.setInteger(kSection, kRepeatKey, static_cast<int32_t>(index));
}

void MacroControls::save(std::string_view path) { recorder_.SaveMacro(path); }

void MacroControls::load(std::string_view path) {
    recorder_.SetSpeed(recorder_.SpeedChoice);
    recorder_.LoadMacro(path);
}

std::string CaptionWithKey(std::string_view caption, std::string_view keyText) {
    if (keyText.empty()) return std::string(caption);
    const size_t blank = caption.find(' ');
    // When the caption has no blank, find returns npos and substr keeps the whole caption. For
    // example, "Record macro" with "F5" gives "Record(F5)", with no blank before the parenthesis.
    return std::string(caption.substr(0, blank)) + "(" + std::string(keyText) + ")";
}

}  // namespace tamrel

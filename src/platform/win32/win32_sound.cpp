// Sound: wave files and the built-in alarm tone, both played to the end
// before returning. Without a sound device both fail quietly.
#include <windows.h>

#include <cmath>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {
namespace {

// The alarm: two short 880 Hz beeps as an 8-bit mono wave file image.
std::vector<uint8_t> MakeAlarmWave() {
    constexpr uint32_t kRate = 11025;
    constexpr uint32_t kBeep = kRate * 15 / 100, kGap = kRate * 8 / 100;
    constexpr uint32_t kSamples = 2 * kBeep + kGap;
    std::vector<uint8_t> wave;
    wave.reserve(44 + kSamples);
    wave.insert(wave.end(), {'R', 'I', 'F', 'F'});
    PutU32(wave, 36 + kSamples);
    wave.insert(wave.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(wave, 16);
    PutU16(wave, 1);      // PCM
    PutU16(wave, 1);      // mono
    PutU32(wave, kRate);  // samples per second
    PutU32(wave, kRate);  // bytes per second
    PutU16(wave, 1);      // block align
    PutU16(wave, 8);      // bits per sample
    wave.insert(wave.end(), {'d', 'a', 't', 'a'});
    PutU32(wave, kSamples);
    for (uint32_t i = 0; i < kSamples; ++i) {
        const bool inGap = i >= kBeep && i < kBeep + kGap;
        const double s = inGap ? 0.0 : std::sin(2.0 * 3.14159265358979 * 880.0 * i / kRate);
        wave.push_back(static_cast<uint8_t>(128 + std::lround(80.0 * s)));
    }
    return wave;
}

class Win32Sound final : public Sound {
public:
    // False when the file is missing, is not a playable wave or there is no
    // device; the system's default sound is never played instead.
    bool playWave(std::string_view path) override {
        const std::wstring file = WideFrom1251(path);
        if (file.empty()) return false;
        return PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT) != 0;
    }

    void playAlarm() override {
        static const std::vector<uint8_t> wave = MakeAlarmWave();
        if (!PlaySoundW(reinterpret_cast<LPCWSTR>(wave.data()), nullptr, SND_MEMORY | SND_SYNC | SND_NODEFAULT))
            MessageBeep(MB_OK);
    }
};

}  // namespace

std::unique_ptr<Sound> NewSound() { return std::make_unique<Win32Sound>(); }

}  // namespace tamrel::platform::win32

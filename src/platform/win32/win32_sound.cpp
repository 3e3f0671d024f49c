// Sound: wave files and the built-in alarm sound, both played to the end
// before returning. Without a sound device both fail quietly.
#include <windows.h>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {
namespace {

class Win32Sound final : public Sound {
public:
    // False when the file is missing, is not a playable wave or there is no
    // device; the system's default sound is never played instead.
    bool playWave(std::string_view path) override {
        const std::wstring file = WideFrom1251(path);
        if (file.empty()) return false;
        return PlaySoundW(file.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT) != 0;
    }

    // The wave stored in the program's resources as "MSGWAV"; the system's
    // beep where it cannot be played.
    void playAlarm() override {
        if (!PlaySoundW(L"MSGWAV", GetModuleHandleW(nullptr), SND_RESOURCE | SND_SYNC | SND_NODEFAULT))
            MessageBeep(MB_OK);
    }
};

}  // namespace

std::unique_ptr<Sound> NewSound() { return std::make_unique<Win32Sound>(); }

}  // namespace tamrel::platform::win32

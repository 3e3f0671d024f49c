// macro_load and macro_play: the script's side of the macro recorder.
#include <string>

#include "client/recorder.h"
#include "engine/handlers.h"
#include "engine/scan_thread.h"
#include "text/int_conv.h"

namespace tamrel {
namespace {

// How often a script waiting for a playback looks at its stop flag.
constexpr uint32_t kPlaybackPollMs = 10;

}  // namespace

// macro_load file: a name without a folder is taken from the program's folder.
void DoMacroLoad(TScanThread& t, LineState& s) {
    TRecorder* recorder = t.runtime().recorder;
    if (!recorder) return;
    auto& files = t.runtime().platform.files();
    std::string path = t.Param(s, -1);
    if (path.find(files.separator()) == std::string::npos) path = files.programFolder() + files.separator() + path;
    recorder->SetSpeed(recorder->SpeedChoice);
    recorder->LoadMacro(path);  // a RecorderError ends the run with its text
}

// macro_play [count]: plays the recorded events count times (777: until the
// script is stopped) and holds the script until the playback ends. A stop
// of the script ends the playback too.
void DoMacroPlay(TScanThread& t, LineState& s) {
    TRecorder* recorder = t.runtime().recorder;
    if (!recorder) return;
    recorder->SetRepeats(TryStrToInt(t.Param(s, 1)).value_or(1));
    recorder->SetSpeed(recorder->SpeedChoice);
    recorder->Stop();
    recorder->Play();
    while (!recorder->WaitUntilNotPlaying(kPlaybackPollMs)) {
        if (t.StopFlag) {
            recorder->Stop();
            return;
        }
    }
}

}  // namespace tamrel

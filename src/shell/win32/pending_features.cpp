#include "shell/win32/pending_features.h"

namespace tamrel::win32ui {

void TakeScreenshot(const PendingNotice& notice) { notice("Print Screen"); }
void StartMacroRecording(const PendingNotice& notice) { notice("Record Macros"); }
void StopMacroRecordingOrPlaying(const PendingNotice& notice) { notice("Stop Record"); }
void PlayMacro(const PendingNotice& notice) { notice("Play Macros"); }
void AutoMoveToPoint(int point, const PendingNotice& notice) { notice("Auto Move " + std::to_string(point)); }
void SetAutoMovePoint(int point, const PendingNotice& notice) { notice("Set AutoMove " + std::to_string(point)); }
void ToggleMessageToolBar(const PendingNotice& notice) { notice("Macros"); }
void ToggleCharacterPanel(const PendingNotice& notice) { notice("Char Params"); }

}  // namespace tamrel::win32ui
